#pragma once
// Tells the user what went wrong without stopping the program: a message box that does
// not block (the automation service keeps answering) and the same text on stderr.

#include <QString>

class QWidget;

void showProblem(QWidget* parent, const QString& text);
