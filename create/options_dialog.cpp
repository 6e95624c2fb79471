#include "create/options_dialog.h"

#include "core/commands.h"
#include "ui/app_context.h"
#include "ui/controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <span>
#include <utility>

namespace arkvel::create {
namespace {

// One option button of a group: its caption (with its access key), the name its confirmation
// uses, its switch, and its place in the group's frame. The ciphers' names are the same in every
// language; the levels' captions and names are translated.
struct Choice {
    const char* caption;
    const char* confirmation;
    std::string (*option)();
    ui::TwipRect place;
};

constexpr std::array<Choice, 6> kCiphers{{
    {"&AES/Rijndael", "AES/Rijdael", [] { return CipherSwitch(Cipher::Aes); }, {120, 240, 1335, 255}},
    {"&Blowfish", "Blowfish", [] { return CipherSwitch(Cipher::Blowfish); }, {120, 480, 1335, 255}},
    {"&CAST-128", "CAST-128", [] { return CipherSwitch(Cipher::Cast128); }, {120, 720, 1335, 255}},
    {"&Triple-DES", "Triple-DES", [] { return CipherSwitch(Cipher::TripleDes); }, {1560, 240, 1095, 255}},
    {"&Serpent", "Serpent", [] { return CipherSwitch(Cipher::Serpent); }, {1560, 480, 855, 255}},
    {"T&wofish", "Twofish", [] { return CipherSwitch(Cipher::Twofish); }, {1560, 720, 855, 255}},
}};

constexpr std::array<Choice, 3> kLevels{{
    {QT_TRANSLATE_NOOP("arkvel::create::frmOptionen", "Bas&ic"),
     QT_TRANSLATE_NOOP("arkvel::create::frmOptionen", "Basic"),
     [] { return CompressionSwitch(Compression::Basic); },
     {120, 240, 975, 255}},
    {QT_TRANSLATE_NOOP("arkvel::create::frmOptionen", "I&mproved"),
     QT_TRANSLATE_NOOP("arkvel::create::frmOptionen", "Improved"),
     [] { return CompressionSwitch(Compression::Improved); },
     {120, 480, 975, 255}},
    {QT_TRANSLATE_NOOP("arkvel::create::frmOptionen", "Ad&vanced"),
     QT_TRANSLATE_NOOP("arkvel::create::frmOptionen", "Advanced"),
     [] { return CompressionSwitch(Compression::Advanced); },
     {120, 720, 1215, 255}},
}};

// The index of the chosen button; a later one wins. The count of buttons
// when none is on.
std::size_t ChosenIndex(std::span<QRadioButton* const> buttons) {
    std::size_t choice = buttons.size();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            choice = i;
    }
    return choice;
}

// Fills a control array with the group's option buttons, named name_0,
// name_1 and so on.
template <std::size_t N>
void MakeChoices(QWidget* frame, const char* name, const std::array<Choice, N>& choices,
                 std::array<QRadioButton*, N>& buttons) {
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = ui::MakeControl<QRadioButton>(frame, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i),
                                                   choices[i].place, frmOptionen::tr(choices[i].caption));
    }
}

} // namespace

frmOptionen::frmOptionen(ui::AppContext& context)
    : Form(QStringLiteral("frmOptionen"), tr("Options for Archive"), QStringLiteral("options"), 4590, 3315),
      context_(context) {
    fraCrypt = ui::MakeControl<QGroupBox>(this, "fraCrypt", {0, 120, 2775, 1575}, tr("Encription"));
    MakeChoices(fraCrypt, "optCrypt", kCiphers, optCrypt);
    // The Apply buttons sit in their frames, so that Tab and assistive
    // technology find each with its group.
    cmdCrypt = ui::MakeControl<QPushButton>(fraCrypt, "cmdCrypt", {840, 1080, 1095, 375}, tr("A&pply"));
    cmdCrypt->setAccessibleName(tr("Apply Encription"));

    fraComp = ui::MakeControl<QGroupBox>(this, "fraComp", {2880, 120, 1575, 1575}, tr("Compressionrate"));
    MakeChoices(fraComp, "optComp", kLevels, optComp);
    cmdComp = ui::MakeControl<QPushButton>(fraComp, "cmdComp", {240, 1080, 1095, 375}, tr("Appl&y"));
    cmdComp->setAccessibleName(tr("Apply Compressionrate"));

    fraMV = ui::MakeControl<QGroupBox>(this, "fraMV", {0, 1800, 4455, 975}, tr("Multivolume"));
    lblMV = ui::MakeControl<QLabel>(fraMV, "lblMV", {120, 240, 1575, 255}, tr("Volumesi&ze (KB):"));
    txtMV = ui::MakeControl<QLineEdit>(fraMV, "txtMV", {1440, 240, 1695, 285});
    // Digits only: the size goes unquoted onto the command line.
    txtMV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtMV));
    cmdMV = ui::MakeControl<QPushButton>(fraMV, "cmdMV", {3240, 240, 1095, 375}, tr("App&ly"));
    cmdMV->setAccessibleName(tr("Apply Multivolume"));
    ui::LabelFor(lblMV, txtMV);
    lblBsp = ui::MakeControl<QLabel>(fraMV, "lblBsp", {1320, 600, 1815, 255}, tr("e.g. floppy disk 1420 KB"));
    txtMV->setAccessibleDescription(lblBsp->text());

    cmdBack = ui::MakeControl<QPushButton>(this, "cmdBack", {1800, 2880, 1335, 375}, tr("< Bac&k"));
    setBackButton(cmdBack);

    connect(cmdCrypt, &QPushButton::clicked, this, &frmOptionen::cmdCrypt_Click);
    connect(cmdComp, &QPushButton::clicked, this, &frmOptionen::cmdComp_Click);
    connect(cmdMV, &QPushButton::clicked, this, &frmOptionen::cmdMV_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmOptionen::cmdBack_Click);
}

QPushButton* frmOptionen::defaultButtonFor(QWidget* focus) const {
    // Enter applies the group the focus is in.
    const std::array<std::pair<QGroupBox*, QPushButton*>, 3> groups{
        {{fraCrypt, cmdCrypt}, {fraComp, cmdComp}, {fraMV, cmdMV}}};
    for (const auto& [frame, apply] : groups) {
        if (focus && frame->isAncestorOf(focus))
            return apply;
    }
    return nullptr;
}

void frmOptionen::cmdCrypt_Click() {
    const std::size_t choice = ChosenIndex(optCrypt);
    if (choice == optCrypt.size()) {
        context_.showInfo(tr("Nothing selected!"));
        return;
    }
    context_.strings.strOptions += kCiphers[choice].option();
    context_.showInfo(tr("Archive will be encripted with %1").arg(QString::fromUtf8(kCiphers[choice].confirmation)));
}

void frmOptionen::cmdComp_Click() {
    const std::size_t choice = ChosenIndex(optComp);
    if (choice == optComp.size()) {
        context_.showInfo(tr("Nothing selected!"));
        return;
    }
    context_.strings.strOptions += kLevels[choice].option();
    context_.showInfo(tr("Compressionrate is set to %1").arg(tr(kLevels[choice].confirmation)));
}

void frmOptionen::cmdMV_Click() {
    // Whatever the field holds is taken, an empty field too: Apply then adds
    // " -U" alone and confirms an empty size. Intended.
    const QString size = txtMV->text();
    context_.strings.strOptions += VolumeSwitch(size.toStdString());
    context_.showInfo(tr("Mulivolumesize of %1 KB is selected!").arg(size));
}

void frmOptionen::clearVolumeSize() { txtMV->clear(); }

void frmOptionen::cmdBack_Click() { emit backRequested(); }

} // namespace arkvel::create
