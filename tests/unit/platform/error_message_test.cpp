// The common error message and the trap that shows it.
#include "platform/error_trap.h"
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

const ErrorLocation goLocation{QStringLiteral("frmMain"), ProcedureKind::Sub,
                               QStringLiteral("cmdGO_Click")};

TEST(ErrorMessage, TextHasNumberDescriptionLocationAndSupportLine)
{
    const QString text = errorText(53, QStringLiteral("File not found"), goLocation, 42);
    EXPECT_EQ(text, QStringLiteral(
                        "Error 53: 'File not found'\nin frmMain: Sub cmdGO_Click - Line # 42\n\n"
                        "Please contact " TRESSALINE_TEST_SUPPORT " with this error message."));
    EXPECT_EQ(errorTitle(), QStringLiteral("Tressaline error"));
    const QString function = errorText(
        13, QStringLiteral("Type mismatch"),
        {QStringLiteral("IniLib"), ProcedureKind::Function, QStringLiteral("GetKeyValue")}, 7);
    EXPECT_TRUE(function.contains(QStringLiteral("in IniLib: Function GetKeyValue - Line # 7")));
}

TEST(ErrorTrap, ReportsOnceWithTheLineOfTheFailingStatementAndKeepsPartialResult)
{
    ScriptedPrompter prompts;
    QString result;
    int failingLine = 0;
    const bool completed = trapErrors(goLocation, [&] {
        result = QStringLiteral("partial");
        failingLine = __LINE__ + 1;
        throw AppError(ErrorNumber::FileNotFound);
        result = QStringLiteral("never");
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(result, QStringLiteral("partial"));
    ASSERT_EQ(prompts.prompts.size(), 1);
    const Prompt& shown = prompts.prompts.first();
    EXPECT_EQ(shown.title, QStringLiteral("Tressaline error"));
    EXPECT_EQ(shown.buttons, PromptButtons::Ok);
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Error 53: 'File not found'\n")));
    EXPECT_TRUE(shown.text.contains(
        QStringLiteral("in frmMain: Sub cmdGO_Click - Line # %1\n").arg(failingLine)))
        << shown.text.toStdString();
}

TEST(ErrorTrap, ForeignExceptionsBecomeNumberedErrorsAndSuccessShowsNothing)
{
    ScriptedPrompter prompts;
    EXPECT_TRUE(trapErrors(goLocation, [] {}));
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_FALSE(trapErrors(goLocation, [] { throw std::out_of_range("index"); }));
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(
        prompts.prompts[0].text.startsWith(QStringLiteral("Error 9: 'Subscript out of range'")));
    EXPECT_FALSE(ignoreErrors([] { throw AppError(ErrorNumber::TypeMismatch); }));
    EXPECT_EQ(prompts.prompts.size(), 1);
}

TEST(Prompter, ConfirmationDefaultsToNoAndMessagesCarryTheTitle)
{
    ScriptedPrompter prompts;
    EXPECT_FALSE(confirm(QStringLiteral("Are you sure?")));
    prompts.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(confirm(QStringLiteral("Are you sure?")));
    showMessage(QStringLiteral("Done"), PromptIcon::Exclamation);
    ASSERT_EQ(prompts.prompts.size(), 3);
    EXPECT_EQ(prompts.prompts[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompts.prompts[0].defaultButton, PromptAnswer::No);
    EXPECT_EQ(prompts.prompts[2],
              (Prompt{QStringLiteral("Done"), QStringLiteral("Tressaline"), PromptButtons::Ok,
                      PromptIcon::Exclamation, PromptAnswer::Ok}));
}

} // namespace
