#include "info_dialog.h"

#include "pictures.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>

namespace arkvel::ui {
namespace {

QLabel* MakeText(QWidget* parent, const QString& name, const QString& text, bool bold = false, bool underline = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    font.setUnderline(underline);
    label->setFont(font);
    return label;
}

} // namespace

frmInfo::frmInfo(AppContext&) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Infos to Arkvel Archiver"));
    setWindowIcon(Picture(QStringLiteral("info")));
    SetClientTwips(this, 6120, 4560);

    PlaceTwips(MakePicture(this, QStringLiteral("imdSide"), QStringLiteral("side"), true), 120, 120, 2460, 4305);
    PlaceTwips(MakeHeader(this, QStringLiteral("lblHeader"), QStringLiteral("Arkvel Archiver")), 2760, 120, 3255, 375);
    PlaceTwips(MakeText(this, QStringLiteral("lblBeschr"),
                        QStringLiteral("Arkvel Archiver is the graphical front end for the QZM Archiver, "
                                       "which has only a console interface. It was made to ease building "
                                       "archives.")),
               2760, 600, 3135, 1215);
    auto* archiver = MakeText(this, QStringLiteral("lblArchiver"),
                              QStringLiteral("Console archiver: QZM Archiver (qzm0969.exe), "
                                             "by the QZM Archiver authors."),
                              true);
    archiver->setFrameShape(QFrame::Box);
    archiver->setAlignment(Qt::AlignCenter);
    PlaceTwips(archiver, 2760, 1920, 3135, 855);
    PlaceTwips(MakeText(this, QStringLiteral("lblDesign"), QStringLiteral("design and codings:"), true, true), 2760,
               2880, 3135, 255);
    PlaceTwips(MakeText(this, QStringLiteral("lblDesigner"), QStringLiteral("Arkvel contributors")), 2760, 3120, 3135,
               255);
    PlaceTwips(MakeText(this, QStringLiteral("lblThanks"), QStringLiteral("special thanks to:"), true, true), 2760,
               3480, 1700, 255);
    PlaceTwips(MakeText(this, QStringLiteral("lblThanks1"), QStringLiteral("everyone who tested it")), 2760, 3720, 1700,
               255);
    PlaceTwips(MakeText(this, QStringLiteral("lblThanks2"), QStringLiteral("the QZM Archiver authors")), 2760, 3960,
               1700, 255);

    auto* cmdBack = new QPushButton(QStringLiteral("Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    PlaceTwips(cmdBack, 4560, 4080, 1335, 375);
    connect(cmdBack, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace arkvel::ui
