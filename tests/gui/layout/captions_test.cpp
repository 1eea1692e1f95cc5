// Every caption of every window shows whole: no label, button, check box, option button
// or frame caption is narrower or lower than its text, none runs into a control beside
// it. CTest runs this at 96 DPI, at a 1.5x font DPI and at a scale factor of 2.
#include "tests/gui/app/main_window_fixture.h"
#include "tests/gui/layout/caption_check.h"
#include "tests/gui/layout/new_service_origin.h"

#include "app/dlgAbout.h"
#include "app/frmIntegrate.h"
#include "capture/desktop/frmSmartParser.h"
#include "config/desktop/frmCountry.h"
#include "config/desktop/frmPreferences.h"
#include "config/program_paths.h"
#include "download/desktop/frmDownload.h"
#include "services/desktop/frmEdit.h"
#include "services/desktop/frmNew.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

class Captions : public MainWindowTest {
protected:
    // Shows `window` as the user sees it and fails with every caption that is not whole.
    static void expectWhole(QWidget& window, const QString& state,
                            const QList<QWidget*>& ignored = {})
    {
        window.show();
        QCoreApplication::processEvents();
        const QList<ClippedCaption> faults = clippedCaptionsAndFrames(window, ignored);
        EXPECT_TRUE(faults.isEmpty())
            << window.objectName().toStdString() << " (" << state.toStdString()
            << ", device pixel ratio " << window.devicePixelRatioF() << "):\n"
            << describe(faults).toStdString();
        const QString shots = qEnvironmentVariable("TRESSALINE_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            window.grab().save(QStringLiteral("%1/%2-%3-%4.png")
                                   .arg(shots, window.objectName(), state)
                                   .arg(window.devicePixelRatioF()));
    }
};

TEST_F(Captions, MainWindowForEveryServiceType)
{
    // Long custom captions as users give them, and preset names at their 22 characters.
    writeService(QStringLiteral("Yellow~Pages~Directory~Search"),
                 "Base=0\r\nF7=26\r\nF8=25\r\nF9=30\r\nL7=Website Address\r\nL8=Department\r\n");
    writeService(QStringLiteral("Canada411 Reverse"),
                 "Base=1\r\nF7=888\r\nF8=25\r\nF9=30\r\nL7=Phone\r\nL9=Assistant's Phone\r\n");
    writeService(QStringLiteral("Web Search"), "Base=2\r\nF9=30\r\nL9=Industry Classification\r\n");
    const QStringList services = {QStringLiteral("Yellow~Pages~Directory~Search"),
                                  QStringLiteral("Canada411 Reverse"),
                                  QStringLiteral("Web Search")};
    for (int pressed = 0; pressed < 3; ++pressed) {
        settings.values.insert(QStringLiteral("Pressed"), QString::number(pressed));
        assignButtons(services + QStringList{QStringLiteral("Gone")});
        frmMain& w = start();
        ASSERT_TRUE(w.isVisible());
        // The phone list lies over the right part of the "Custom" option by design.
        expectWhole(w, QStringLiteral("type%1").arg(pressed), {cboPhone(w)});
        window.reset();
    }
    // A preset's list drops over the controls below it by design; its own frame is whole.
    frmMain& w = start();
    for (int i = 0; i < 4; ++i) {
        w.chkdropdown_MouseDown(i);
        ASSERT_TRUE(lstServices(w, i)->isVisible());
        expectWhole(w, QStringLiteral("list%1").arg(i), {cboPhone(w), lstServices(w, i)});
        lstServices(w, i)->hide();
    }
    EXPECT_TRUE(prompts.prompts.isEmpty()) << prompts.prompts.value(0).text.toStdString();
}

TEST_F(Captions, PreferencesOnEveryTab)
{
    frmPreferences dialog([] {});
    for (int tab = 0; tab < dialog.mstOptions->count(); ++tab) {
        dialog.mstOptions->setCurrentIndex(tab);
        expectWhole(dialog, dialog.mstOptions->tabText(tab));
    }
}

TEST_F(Captions, CountryDialog)
{
    NewServiceOrigin origin;
    frmCountry dialog(origin);
    expectWhole(dialog, QStringLiteral("new"));
}

TEST_F(Captions, ServiceEditorNewAndEditWithPhoneFormats)
{
    const ProgramPaths paths{home.file(QStringLiteral("Settings.ini")),
                             home.file(QStringLiteral("Presets"))};
    std::unique_ptr<ActDatabase> database = host.createDatabase();
    ActFields& fields = database->Contact().Fields();
    {
        frmNew dialog(fields, paths);
        expectWhole(dialog, QStringLiteral("new"));
    }
    writeService(QStringLiteral("Phone"),
                 "Base=1\r\nF9=888\r\nPhFormat9=3,3,4\r\nL7=Department\r\nV9=phone\r\n");
    frmEdit dialog(fields, paths, QStringLiteral("Phone"));
    dialog.show();
    ASSERT_EQ(dialog.cboPresets->currentText(), QStringLiteral("Phone"));
    ASSERT_TRUE(dialog.lblPhoneFormat->isVisibleTo(&dialog));
    expectWhole(dialog, QStringLiteral("edit"));
}

TEST_F(Captions, DownloadIntegrationAboutAndCollector)
{
    {
        frmDownload dialog(home.file(QStringLiteral("Presets")));
        expectWhole(dialog, QStringLiteral("new"));
    }
    {
        frmIntegrate dialog([] {});
        expectWhole(dialog, QStringLiteral("new"));
    }
    {
        dlgAbout dialog;
        expectWhole(dialog, QStringLiteral("new"));
    }
    auto* collector = new frmSmartParser;
    collector->Form_Load(QStringLiteral("Acme Widgets Ltd\r\n12 Harbour Road\r\nPortsmouth"),
                         QRect(600, 200, 354, 400));
    expectWhole(*collector, QStringLiteral("lines"));
    delete collector;
}

} // namespace
