#pragma once
// Every message box of the program is a Prompt handed to the one Prompter, so that
// tests can read what would have been shown and answer it.

#include <QList>
#include <QString>

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { None, Information, Exclamation, Critical, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct Prompt {
    QString text;
    QString title;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
    PromptAnswer defaultButton = PromptAnswer::Ok;

    bool operator==(const Prompt&) const = default;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual PromptAnswer ask(const Prompt& prompt) = 0;
};

// The prompter in use: the one a test installed, else the desktop's (a QMessageBox, once
// installDesktopAdapters() ran), else one that stops the program naming the unanswered box.
Prompter& prompter();
// Installs `replacement` (not owned); nullptr restores the desktop's prompter.
void setPrompter(Prompter* replacement);
// The desktop part's own prompter (not owned), which setPrompter(nullptr) restores.
void setDesktopPrompter(Prompter* desktop);

// A message with an OK button, titled with the application title.
void showMessage(const QString& text, PromptIcon icon = PromptIcon::None);
// A question with Yes and No, No being the default; true when the answer is Yes.
bool confirm(const QString& text, PromptIcon icon = PromptIcon::Question);
