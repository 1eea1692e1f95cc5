#pragma once
// The production prompter of contactbook: Qt's message boxes, file dialog and number
// dialog, owned by the window that asks.

#include "contactbook/windows/book_prompter.h"

class QtBookPrompter final : public BookPrompter {
public:
    void tell(QWidget* parent, const Notice& notice) override;
    bool confirm(QWidget* parent, const Question& question) override;
    std::optional<FileChoice> chooseFile(QWidget* parent, const FileRequest& request) override;
    std::optional<int> askNumber(QWidget* parent, const NumberRequest& request) override;
};
