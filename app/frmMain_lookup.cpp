// frmMain: GO, the lookup request opened in the browser, and the form-post page.
#include "frmMain.h"

#include "error_trap.h"
#include "IniLib.h"
#include "lookup_request.h"
#include "opener.h"
#include "postal_code_search.h"
#include "program_folder.h"
#include "program_paths.h"
#include "prompter.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>

namespace {

// The browser reads the page some time after the opener returns; the page goes then,
// or at the next start at the latest.
constexpr int postPageLifetimeMs = 60000;

} // namespace

SlotTexts frmMain::slotTexts() const
{
    SlotTexts texts;
    for (int i = 0; i < SlotCount; ++i)
        texts[i] = txtField[i]->text();
    return texts;
}

void frmMain::cmdGO_Click()
{
    const EventGate::Scope handler(m_gate);
    trapErrors({QStringLiteral("frmMain"), ProcedureKind::Sub, QStringLiteral("cmdGO_Click")}, [&] {
        const QString url =
            GetKeyValue(ServiceKey::Section, ServiceKey::URL, QString(), sServiceFile);
        if (isPostalCodeSearch(url)) {
            Open_Post_Page();
            return;
        }
        if (url.isEmpty()) {
            showMessage(QStringLiteral("No URL has been specified for this service!"),
                        PromptIcon::Exclamation);
            return;
        }
        sCountryPath =
            GetKeyValue(ServiceKey::Section, ServiceKey::CountryFile, QString(), sServiceFile);
        if (!sCountryPath.isEmpty()) {
            const QString inProgramFolder = joinPath(programFolder(), sCountryPath);
            if (QFileInfo::exists(inProgramFolder)) {
                sCountryPath = inProgramFolder;
            } else if (!(QFileInfo(sCountryPath).isAbsolute() && QFileInfo::exists(sCountryPath))) {
                showMessage(QStringLiteral("Can't find the country file as "
                                           "specified in this service's settings."));
                PlaceWindow(false);
                sCurrentButton = serviceNameFromPath(sServiceFile);
                if (editServiceForCountries)
                    editServiceForCountries();
                return;
            }
        }
        const QString request = buildRequestAddress(url, sServiceFile, slotTexts(), sCountryPath);
        openRequest(request);
        if (!chkClose->isChecked())
            close();
    });
}

void frmMain::Open_Post_Page()
{
    const QString path = joinPath(programFolder(), PostPageName);
    QFile::remove(path);
    QFile page(path);
    // Created anew and exclusively, so a link planted under the name is never followed.
    if (!page.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw AppError(ErrorNumber::PathFileAccess);
    const QByteArray bytes = postPageBytes(sServiceFile, slotTexts(), postalCodeSearchAddress());
    if (page.write(bytes) != bytes.size() || !page.flush())
        throw AppError(ErrorNumber::PathFileAccess);
    page.close();
    opener().open(QUrl::fromLocalFile(path));
    QTimer::singleShot(postPageLifetimeMs, [path] { QFile::remove(path); });
}
