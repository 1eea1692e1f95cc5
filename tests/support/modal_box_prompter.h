#pragma once
// A prompter double that shows every prompt as a real modal QMessageBox, so that the
// box's own event loop runs as it does for a user (contact events arrive meanwhile).
// While the box is up it runs `whileShown`, lets events flow a little, then clicks
// the scripted answer, or presses Enter as a user would when none is scripted.

#include "platform/desktop/qt_prompter.h"
#include "platform/prompter.h"
#include "tests/support/next_message_box.h"

#include <functional>
#include <optional>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class ModalBoxPrompter final : public Prompter {
public:
    ModalBoxPrompter() { setPrompter(this); }
    ~ModalBoxPrompter() override { setPrompter(nullptr); }
    ModalBoxPrompter(const ModalBoxPrompter&) = delete;
    ModalBoxPrompter& operator=(const ModalBoxPrompter&) = delete;

    PromptAnswer ask(const Prompt& prompt) override
    {
        prompts.append(prompt);
        const std::optional<PromptAnswer> answer =
            answers.isEmpty() ? std::nullopt : std::optional(answers.takeFirst());
        whenBoxShows([this, answer](QMessageBox* box) { answerShownBox(box, answer); });
        return QtPrompter().ask(prompt);
    }

    QList<Prompt> prompts;
    QList<PromptAnswer> answers;
    // Runs inside the box's event loop, before it is answered.
    std::function<void(const Prompt&)> whileShown;
    // How long events flow inside the box before the answer.
    int dwellMs = 400;
    // The default button of each box, as the box itself had it.
    QList<QString> defaultButtons;

private:
    void answerShownBox(QMessageBox* box, std::optional<PromptAnswer> answer)
    {
        defaultButtons.append(box->defaultButton() ? box->defaultButton()->text() : QString());
        if (whileShown)
            whileShown(prompts.last());
        QTest::qWait(dwellMs);
        if (!answer)
            QTest::keyClick(box, Qt::Key_Return);
        else if (QAbstractButton* button = box->button(standardButtonOf(*answer)))
            button->click();
        else
            box->reject();
    }
};
