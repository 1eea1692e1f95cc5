#pragma once
// Test double of contactbook's prompter: records every notice, question, file and number
// request and answers from a script. An empty script answers No, cancels the file dialog
// and the number. `whileAsked` runs while a question is open, as a user's pause would.

#include "contactbook/windows/book_prompter.h"

#include <functional>
#include <optional>
#include <QList>

class RecordingBookPrompter final : public BookPrompter {
public:
    RecordingBookPrompter() { setBookPrompter(this); }
    ~RecordingBookPrompter() override { setBookPrompter(nullptr); }
    RecordingBookPrompter(const RecordingBookPrompter&) = delete;
    RecordingBookPrompter& operator=(const RecordingBookPrompter&) = delete;

    void tell(QWidget*, const Notice& notice) override { notices.append(notice); }

    bool confirm(QWidget*, const Question& question) override
    {
        questions.append(question);
        if (whileAsked)
            whileAsked(question);
        return !answers.isEmpty() && answers.takeFirst();
    }

    std::optional<FileChoice> chooseFile(QWidget*, const FileRequest& request) override
    {
        fileRequests.append(request);
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }

    std::optional<int> askNumber(QWidget*, const NumberRequest& request) override
    {
        numberRequests.append(request);
        return numbers.isEmpty() ? std::nullopt : numbers.takeFirst();
    }

    QList<Notice> notices;
    QList<Question> questions;
    QList<bool> answers; // true answers Yes
    std::function<void(const Question&)> whileAsked;
    QList<FileRequest> fileRequests;
    QList<std::optional<FileChoice>> files;
    QList<NumberRequest> numberRequests;
    QList<std::optional<int>> numbers;
};
