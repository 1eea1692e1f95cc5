#include "app/dlgAbout.h"

#include "platform/app_info.h"
#include "platform/desktop/dialog_font.h"
#include "platform/desktop/screen_twips.h"
#include "platform/desktop/twips_geometry.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* addNote(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTwipsGeometry(label, left, top, width, height);
    return label;
}

} // namespace

dlgAbout::dlgAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("About Tressaline"));
    // A fixed dialog border: room for the notes and the two buttons at the right.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(5880), twipsToPixels(4335));
    setFont(dialogFont());

    lblVersion =
        addNote(this, QStringLiteral("Version ") + applicationVersion(), 4500, 1440, 1395, 195);
    lblImportant = addNote(this, QStringLiteral("Important Notes:"), 360, 2400, 4935, 285);
    QFont bold = lblImportant->font();
    bold.setBold(true);
    lblImportant->setFont(bold);
    QPalette darkRed = lblImportant->palette();
    darkRed.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblImportant->setPalette(darkRed);
    lblQuillfern = addNote(
        this,
        QStringLiteral("Quillfern cannot and does not guarantee access to any internet service, "
                       "whether pre-set or not. Nor does it guarantee that pre-sets will continue "
                       "working in the future."),
        360, 2670, 5295, 645);
    lblItis = addNote(
        this,
        QStringLiteral("Pre-sets are given as examples. It is the user's responsability to check "
                       "with the internet service they connect to, whether pre-set or not, that "
                       "the useage made of the service and of the data provided by the service is "
                       "legal."),
        375, 3315, 5100, 780);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    setTwipsGeometry(cmdOK, 4680, 170, 1000, 325);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setAutoDefault(false);
    setTwipsGeometry(cmdCancel, 4680, 550, 1000, 325);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}
