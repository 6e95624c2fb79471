#include "options_dialog.h"

#include "target_step.h"

#include "app_context.h"
#include "pictures.h"
#include "twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <span>

namespace arkvel::create {
namespace {

struct Choice {
    const char* caption;
    const char* confirmation;
    const char* option;
};

constexpr std::array<Choice, 6> kCiphers{{
    {"AES/Rijndael", "AES/Rijdael", " -CA"},
    {"Blowfish", "Blowfish", " -CB"},
    {"CAST-128", "CAST-128", " -CC"},
    {"Triple-DES", "Triple-DES", " -CD"},
    {"Serpent", "Serpent", " -CS"},
    {"Twofish", "Twofish", " -CT"},
}};

constexpr std::array<Choice, 3> kLevels{{
    {"Basic", "Basic", " -M1"},
    {"Improved", "Improved", " -M2"},
    {"Advanced", "Advanced", " -M3"},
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

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

frmOptionen::frmOptionen(ui::AppContext& context) : context_(context) {
    setObjectName(QStringLiteral("frmOptionen"));
    setWindowTitle(QStringLiteral("Options for Archive"));
    setWindowIcon(ui::Picture(QStringLiteral("options")));
    ui::SetClientTwips(this, 4590, 3315);

    fraCrypt = new QGroupBox(QStringLiteral("Encription"), this);
    fraCrypt->setObjectName(QStringLiteral("fraCrypt"));
    ui::PlaceTwips(fraCrypt, 0, 120, 2775, 1575);
    constexpr int kCryptPlaces[6][3] = {{120, 240, 1335},  {120, 480, 1335}, {120, 720, 1335},
                                        {1560, 240, 1095}, {1560, 480, 855}, {1560, 720, 855}};
    for (std::size_t i = 0; i < optCrypt.size(); ++i) {
        optCrypt[i] = new QRadioButton(QString::fromUtf8(kCiphers[i].caption), fraCrypt);
        optCrypt[i]->setObjectName(QStringLiteral("optCrypt_%1").arg(i));
        ui::PlaceTwips(optCrypt[i], kCryptPlaces[i][0], kCryptPlaces[i][1], kCryptPlaces[i][2], 255);
    }
    cmdCrypt = MakeButton(this, QStringLiteral("cmdCrypt"), QStringLiteral("Apply"));
    ui::PlaceTwips(cmdCrypt, 840, 1200, 1095, 375);

    fraComp = new QGroupBox(QStringLiteral("Compressionrate"), this);
    fraComp->setObjectName(QStringLiteral("fraComp"));
    ui::PlaceTwips(fraComp, 2880, 120, 1575, 1575);
    constexpr int kCompWidths[3] = {975, 975, 1215};
    for (std::size_t i = 0; i < optComp.size(); ++i) {
        optComp[i] = new QRadioButton(QString::fromUtf8(kLevels[i].caption), fraComp);
        optComp[i]->setObjectName(QStringLiteral("optComp_%1").arg(i));
        ui::PlaceTwips(optComp[i], 120, 240 + 240 * static_cast<int>(i), kCompWidths[i], 255);
    }
    cmdComp = MakeButton(this, QStringLiteral("cmdComp"), QStringLiteral("Apply"));
    ui::PlaceTwips(cmdComp, 3120, 1200, 1095, 375);

    fraMV = new QGroupBox(QStringLiteral("Multivolume"), this);
    fraMV->setObjectName(QStringLiteral("fraMV"));
    ui::PlaceTwips(fraMV, 0, 1800, 4455, 975);
    lblMV = new QLabel(QStringLiteral("Volumesize (KB):"), fraMV);
    lblMV->setObjectName(QStringLiteral("lblMV"));
    ui::PlaceTwips(lblMV, 120, 240, 1575, 255);
    txtMV = new QLineEdit(fraMV);
    txtMV->setObjectName(QStringLiteral("txtMV"));
    // Digits only: the size goes unquoted onto the command line.
    txtMV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtMV));
    ui::PlaceTwips(txtMV, 1440, 240, 1695, 285);
    cmdMV = MakeButton(fraMV, QStringLiteral("cmdMV"), QStringLiteral("Apply"));
    ui::PlaceTwips(cmdMV, 3240, 240, 1095, 375);
    lblBsp = new QLabel(QStringLiteral("e.g. floppy disk 1420 KB"), fraMV);
    lblBsp->setObjectName(QStringLiteral("lblBsp"));
    ui::PlaceTwips(lblBsp, 1320, 600, 1815, 255);

    cmdBack = MakeButton(this, QStringLiteral("cmdBack"), QStringLiteral("< Back"));
    ui::PlaceTwips(cmdBack, 1800, 2880, 1335, 375);

    connect(cmdCrypt, &QPushButton::clicked, this, &frmOptionen::cmdCrypt_Click);
    connect(cmdComp, &QPushButton::clicked, this, &frmOptionen::cmdComp_Click);
    connect(cmdMV, &QPushButton::clicked, this, &frmOptionen::cmdMV_Click);
    connect(txtMV, &QLineEdit::returnPressed, cmdMV, &QPushButton::click);
    connect(cmdBack, &QPushButton::clicked, this, &frmOptionen::cmdBack_Click);

    Form_Load();
}

void frmOptionen::Form_Load() { optCrypt[0]->setChecked(false); }

void frmOptionen::cmdCrypt_Click() {
    const std::size_t choice = ChosenIndex(optCrypt);
    if (choice == optCrypt.size()) {
        context_.showInfo(QStringLiteral("Nothing selected!"));
        return;
    }
    context_.strings.strOptions += kCiphers[choice].option;
    context_.showInfo(QStringLiteral("Archive will be encripted with ") +
                      QString::fromUtf8(kCiphers[choice].confirmation));
}

void frmOptionen::cmdComp_Click() {
    const std::size_t choice = ChosenIndex(optComp);
    if (choice == optComp.size()) {
        context_.showInfo(QStringLiteral("Nothing selected!"));
        return;
    }
    context_.strings.strOptions += kLevels[choice].option;
    context_.showInfo(QStringLiteral("Compressionrate is set to ") + QString::fromUtf8(kLevels[choice].confirmation));
}

void frmOptionen::cmdMV_Click() {
    const QString size = txtMV->text();
    context_.strings.strOptions += " -U" + size.toStdString();
    context_.showInfo(QStringLiteral("Mulivolumesize of ") + size + QStringLiteral(" KB is selected!"));
}

void frmOptionen::cmdBack_Click() {
    context_.forms.show<frmZiel>();
    context_.forms.close<frmOptionen>();
}

} // namespace arkvel::create
