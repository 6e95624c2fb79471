/*
 * Builds the about dialog: a side picture, a header and word-wrapped labels, each placed by a twip
 * rectangle, plus a Back button that closes the form. MakeText creates each label and sets its
 * font from a Style, and the label naming the console archiver also gets a box frame and centred
 * text.
 */
#include "ui/info_dialog.h"

#include "ui/pictures.h"

#include <QLabel>
#include <QPushButton>

namespace arkvel::ui {
namespace {

enum class Style { Plain, Bold, Heading };

// Plain leaves the font regular, Bold and Heading both turn bold on, and only Heading adds an
// underline.
QLabel* MakeText(QWidget* parent, const char* name, TwipRect place, const QString& text, Style style = Style::Plain) {
    auto* label = MakeControl<QLabel>(parent, name, place, text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(style != Style::Plain);
    font.setUnderline(style == Style::Heading);
    label->setFont(font);
    return label;
}

} // namespace

// The application context is taken for the same signature as the other forms but is not used here.
frmInfo::frmInfo(AppContext&)
    : Form(QStringLiteral("frmInfo"), tr("Infos to Arkvel Archiver"), QStringLiteral("info"), 6120, 4560) {
    MakePicture(this, "imdSide", {120, 120, 2460, 4305}, "side", tr("Arkvel Archiver picture"));
    MakeHeader(this, "lblHeader", {2760, 120, 3255, 375}, "Arkvel Archiver");
    MakeText(this, "lblBeschr", {2760, 600, 3135, 1215},
             tr("Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. "
                "It was made to ease building archives."));
    auto* archiver =
        MakeText(this, "lblArchiver", {2760, 1920, 3135, 855},
                 tr("Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors."), Style::Bold);
    // Only this label is framed and centred, which sets the console archiver's name apart from the
    // surrounding text.
    archiver->setFrameShape(QFrame::Box);
    archiver->setAlignment(Qt::AlignCenter);
    MakeText(this, "lblDesign", {2760, 2880, 3135, 255}, tr("design and codings:"), Style::Heading);
    MakeText(this, "lblDesigner", {2760, 3120, 3135, 255}, tr("Arkvel contributors"));
    MakeText(this, "lblThanks", {2760, 3480, 1700, 255}, tr("special thanks to:"), Style::Heading);
    MakeText(this, "lblThanks1", {2760, 3720, 1700, 255}, tr("everyone who tested it"));
    MakeText(this, "lblThanks2", {2760, 3960, 1700, 255}, tr("the QZM Archiver authors"));

    auto* cmdBack = MakeControl<QPushButton>(this, "cmdBack", {4560, 4080, 1335, 375}, tr("&Back"));
    // Clicking Back closes the dialog through QWidget::close, and the same button is then made the
    // default and the back button.
    connect(cmdBack, &QPushButton::clicked, this, &QWidget::close);
    setDefaultButton(cmdBack);
    setBackButton(cmdBack);
}

} // namespace arkvel::ui
