#pragma once
// The production prompter: a modal QMessageBox in front of the window it belongs to
// (dialogParent()).

#include "platform/prompter.h"

#include <QMessageBox>

// The box's button that gives `answer`.
QMessageBox::StandardButton standardButtonOf(PromptAnswer answer);

class QtPrompter final : public Prompter {
public:
    PromptAnswer ask(const Prompt& prompt) override;
};
