#include "contactbook/windows/problem_message.h"

#include <cstdio>
#include <QMessageBox>

void showProblem(QWidget* parent, const QString& text)
{
    std::fprintf(stderr, "contactbook: %s\n", qPrintable(text));
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("contactbook"), text,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
