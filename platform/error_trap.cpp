#include "platform/error_trap.h"

#include "platform/prompter.h"

void reportError(const ErrorLocation& where, int number, const QString& description, int line)
{
    prompter().ask({errorText(number, description, where, line), errorTitle(), PromptButtons::Ok,
                    PromptIcon::None, PromptAnswer::Ok});
}

void reportCurrentException(const ErrorLocation& where)
{
    try {
        throw;
    } catch (const AppError& e) {
        reportError(where, e.number(), e.description(), e.line());
    } catch (const std::bad_alloc&) {
        reportError(where, ErrorNumber::OutOfMemory, errorDescription(ErrorNumber::OutOfMemory), 0);
    } catch (const std::out_of_range&) {
        reportError(where, ErrorNumber::SubscriptOutOfRange,
                    errorDescription(ErrorNumber::SubscriptOutOfRange), 0);
    } catch (const std::exception& e) {
        reportError(where, ErrorNumber::AutomationError, QString::fromUtf8(e.what()), 0);
    } catch (...) {
        reportError(where, ErrorNumber::AutomationError,
                    errorDescription(ErrorNumber::AutomationError), 0);
    }
}
