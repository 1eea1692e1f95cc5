#include "contactbook/windows/problem_message.h"

#include "contactbook/windows/book_prompter.h"

#include <cstdio>

void showProblem(QWidget* parent, const QString& text)
{
    std::fprintf(stderr, "contactbook: %s\n", qPrintable(text));
    bookPrompter().tell(parent, {text, NoticeIcon::Warning, QString(), QString()});
}
