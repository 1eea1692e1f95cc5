// frmMain: GO, the lookup request opened in the browser, and the form-post page.
#include "app/frmMain.h"

#include "config/IniLib.h"
#include "platform/error_trap.h"
#include "platform/opener.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "services/lookup_request.h"
#include "services/postal_code_search.h"

#include <optional>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

namespace {

// The browser reads the page some time after the opener returns; the page goes then,
// or at the next start at the latest.
constexpr int postPageLifetimeMs = 60000;

// Shared by the GO click and its tooltip, so both word the problem alike.
const QString noUrlMessage = QStringLiteral("No URL has been specified for this service!");
const QString noCountryFileMessage = QStringLiteral("Can't find the country file as "
                                                    "specified in this service's settings.");

// The countries file GO translates through: the named file in the program folder, or a
// full path that exists; `settingsFile` when the service names none; no value when a
// named file cannot be found.
std::optional<QString> countryFileFor(const QString& named, const QString& settingsFile)
{
    if (named.isEmpty())
        return settingsFile;
    const QString inProgramFolder = joinPath(programFolder(), named);
    if (QFileInfo::exists(inProgramFolder))
        return inProgramFolder;
    if (QFileInfo(named).isAbsolute() && QFileInfo::exists(named))
        return named;
    return std::nullopt;
}

// Shows what a function says when the pointer rests on the widget, asked afresh each time.
class ToolTipOnDemand final : public QObject {
public:
    // The widget becomes the parent and deletes this object, so the caller keeps no pointer.
    // Whatever the function captures must live as long as the widget.
    ToolTipOnDemand(QWidget* widget, std::function<QString()> text)
        : QObject(widget), m_text(std::move(text))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // False lets other events through to the widget; the true below stops its own tooltip
        // handling.
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_text(), widget);
        return true;
    }

private:
    std::function<QString()> m_text;
};

} // namespace

void frmMain::connectGoToolTip()
{
    new ToolTipOnDemand(cmdGO, [this] { return goRequestText(); });
    // A screen reader learns the request from GO's description, which holds it while GO
    // has the focus and follows the slots and the preset meanwhile.
    cmdGO->installEventFilter(this);
    for (QLineEdit* box : txtField)
        connect(box, &QLineEdit::textChanged, this, &frmMain::describeGo);
}

void frmMain::describeGo()
{
    if (cmdGO->hasFocus())
        cmdGO->setAccessibleDescription(goRequestText());
    else if (!cmdGO->accessibleDescription().isEmpty())
        cmdGO->setAccessibleDescription(QString());
}

QString frmMain::goRequestText()
{
    QString text;
    trapErrors(subIn(u"frmMain", "cmdGO_ToolTip"), [&] {
        const QString url =
            GetKeyValue(ServiceKey::Section, ServiceKey::URL, QString(), sServiceFile);
        if (isPostalCodeSearch(url)) {
            const FormPost post =
                formPostRequest(sServiceFile, slotTexts(), postalCodeSearchAddress());
            QStringList lines{QStringLiteral("form post to ") + post.action};
            for (const auto& [variable, value] : post.fields)
                lines << variable + u'=' + value;
            text = lines.join(u'\n');
            return;
        }
        if (url.isEmpty()) {
            text = noUrlMessage;
            return;
        }
        const std::optional<QString> countryFile = countryFileFor(
            GetKeyValue(ServiceKey::Section, ServiceKey::CountryFile, QString(), sServiceFile),
            sSettingsFile);
        if (!countryFile) {
            text = noCountryFileMessage;
            return;
        }
        text = requestUrl(buildRequestAddress(url, sServiceFile, slotTexts(), *countryFile))
                   .toString();
    });
    return text;
}

// Reads the boxes as they stand, so text typed by hand goes into the request too.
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
    trapErrors(subIn(u"frmMain", "cmdGO_Click"), [&] {
        const QString url =
            GetKeyValue(ServiceKey::Section, ServiceKey::URL, QString(), sServiceFile);
        if (isPostalCodeSearch(url)) {
            Open_Post_Page();
            return;
        }
        if (url.isEmpty()) {
            showMessage(noUrlMessage, PromptIcon::Exclamation);
            return;
        }
        sCountryPath =
            GetKeyValue(ServiceKey::Section, ServiceKey::CountryFile, QString(), sServiceFile);
        const std::optional<QString> countryFile = countryFileFor(sCountryPath, sSettingsFile);
        if (!countryFile) {
            showMessage(noCountryFileMessage);
            PlaceWindow(false);
            sCurrentButton = serviceNameFromPath(sServiceFile);
            emit editServiceForCountries();
            return;
        }
        sCountryPath = *countryFile;
        const QString request = buildRequestAddress(url, sServiceFile, slotTexts(), sCountryPath);
        openRequest(request);
        if (!chkClose->isChecked())
            close();
    });
}

void frmMain::Open_Post_Page()
{
    const QString path = joinPath(programFolder(), PostPageName);
    // NewOnly fails on an existing file, so an earlier page has to go first. If it cannot be
    // removed, the open below reports it.
    QFile::remove(path);
    QFile page(path);
    // Created anew and exclusively, so a link planted under the name is never followed.
    if (!page.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw AppError(ErrorNumber::PathFileAccess);
    const QByteArray bytes = postPageBytes(sServiceFile, slotTexts(), postalCodeSearchAddress());
    // QFile buffers its writes, so a full disk may show up only at the flush. Checking both keeps
    // a truncated page from being opened.
    if (page.write(bytes) != bytes.size() || !page.flush())
        throw AppError(ErrorNumber::PathFileAccess);
    page.close();
    opener().open(QUrl::fromLocalFile(path));
    // The path is captured by value and the timer has no context object, so the page is removed
    // even if this window is gone, provided the event loop still runs.
    QTimer::singleShot(postPageLifetimeMs, [path] { QFile::remove(path); });
}
