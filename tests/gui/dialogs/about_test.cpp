// The About box: its texts exactly as shipped, the version of this build, the notes' heading
// and the two buttons that close it.
#include "app/dlgAbout.h"
#include "platform/desktop/screen_twips.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

TEST(AboutBox, ShowsTheVersionAndTheNotes)
{
    dlgAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tressaline"));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version " TRESSALINE_EXPECTED_VERSION));
    EXPECT_EQ(about.lblVersion->geometry(), QRect(twipsToPixels(4500), twipsToPixels(1440),
                                                  twipsToPixels(1395), twipsToPixels(195)));
    EXPECT_EQ(about.lblImportant->text(), QStringLiteral("Important Notes:"));
    EXPECT_TRUE(about.lblImportant->font().bold());
    EXPECT_EQ(about.lblImportant->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_FALSE(about.lblQuillfern->font().bold());
    EXPECT_EQ(about.lblQuillfern->text(),
              QStringLiteral("Quillfern cannot and does not guarantee access to any internet "
                             "service, whether pre-set or not. Nor does it guarantee that pre-sets "
                             "will continue working in the future."));
    EXPECT_EQ(about.lblItis->text(),
              QStringLiteral("Pre-sets are given as examples. It is the user's responsability to "
                             "check with the internet service they connect to, whether pre-set or "
                             "not, that the useage made of the service and of the data provided by "
                             "the service is legal."));
    EXPECT_TRUE(about.lblItis->wordWrap());
    EXPECT_EQ(about.lblItis->geometry(), QRect(twipsToPixels(375), twipsToPixels(3315),
                                               twipsToPixels(5100), twipsToPixels(780)));
    // Every control lies inside the box.
    for (QWidget* control :
         {static_cast<QWidget*>(about.lblQuillfern), static_cast<QWidget*>(about.lblItis),
          static_cast<QWidget*>(about.cmdOK)})
        EXPECT_TRUE(about.rect().contains(control->geometry())) << control->geometry().right();
    // Set TRESSALINE_SCREENSHOT_DIR to look at the box.
    const QString shots = qEnvironmentVariable("TRESSALINE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        about.grab().save(shots + QStringLiteral("/dlgAbout.png"));
}

TEST(AboutBox, BothButtonsClose)
{
    for (int button = 0; button < 2; ++button) {
        dlgAbout about;
        about.show();
        QPushButton* pressed = button == 0 ? about.cmdOK : about.cmdCancel;
        EXPECT_EQ(pressed->text(), button == 0 ? QStringLiteral("&OK") : QStringLiteral("&Cancel"));
        QTest::mouseClick(pressed, Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), button == 0 ? QDialog::Accepted : QDialog::Rejected);
    }
    dlgAbout about;
    EXPECT_TRUE(about.cmdOK->isDefault());
}

} // namespace
