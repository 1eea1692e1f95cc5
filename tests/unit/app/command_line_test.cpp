// Tressaline's own options are answered; Qt's, with their one dash, start the program.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, AnswersItsOwnOptionsAndLeavesQtsToQt)
{
    struct Case {
        QStringList arguments;
        const char* answerHolds; // nullptr: the program starts
    };
    const Case cases[] = {
        {{}, nullptr},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen")}, nullptr},
        // Qt's words hold an "h" and a "v": none of them is read as -h or -v.
        {{QStringLiteral("-stylesheet"), QStringLiteral("a.qss"), QStringLiteral("-reverse"),
          QStringLiteral("-graphicssystem"), QStringLiteral("native")},
         nullptr},
        {{QStringLiteral("--help")}, "--version"},
        {{QStringLiteral("-h")}, "-v, --version"},
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")},
         "--platform <name>"},
        {{QStringLiteral("--version")}, "tressaline " TRESSALINE_EXPECTED_VERSION "\n"},
        {{QStringLiteral("-v")}, "tressaline " TRESSALINE_EXPECTED_VERSION "\n"},
    };
    for (const Case& c : cases) {
        const QString answer =
            commandLineAnswer(QStringList{QStringLiteral("tressaline")} + c.arguments);
        if (c.answerHolds)
            EXPECT_TRUE(answer.contains(QLatin1String(c.answerHolds)))
                << c.arguments.join(u' ').toStdString() << ": " << answer.toStdString();
        else
            EXPECT_EQ(answer, QString()) << c.arguments.join(u' ').toStdString();
    }
}

} // namespace
