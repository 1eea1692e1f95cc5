#pragma once
// Every box and dialog that contactbook's windows ask the user through: a message, a yes/no
// question, a file and a number, handed to the one BookPrompter, so that tests can read what
// would have been shown and answer it. Every box is titled with the program's name.

#include <optional>
#include <QString>

class QWidget;

enum class NoticeIcon { Information, Warning };

// A message with an OK button that does not block: the automation service keeps answering.
struct Notice {
    QString text;
    NoticeIcon icon = NoticeIcon::Warning;
    QString details;    // behind the box's details button; empty for none
    QString objectName; // the box's, for those who look for it
    bool operator==(const Notice&) const = default;
};

// A modal question with Yes and No; No is the default and the answer to Escape.
struct Question {
    QString text;
    QString objectName;
    bool operator==(const Question&) const = default;
};

enum class FileAction { Open, Save };

struct FileRequest {
    QString title;
    FileAction action = FileAction::Open;
    QString start;          // the folder, or the file proposed in it
    QString filters;        // Qt name filters, ";;" between them
    QString selectedFilter; // the filter chosen when the dialog opens; empty for the first
    bool confirmOverwrite = true;
    bool operator==(const FileRequest&) const = default;
};

struct FileChoice {
    QString path;
    QString filter; // the name filter the user left chosen
    bool operator==(const FileChoice&) const = default;
};

struct NumberRequest {
    QString title;
    QString label;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    bool operator==(const NumberRequest&) const = default;
};

class BookPrompter {
public:
    virtual ~BookPrompter() = default;
    // Each box or dialog stands in front of `parent`.
    virtual void tell(QWidget* parent, const Notice& notice) = 0;
    // True when the answer is Yes.
    virtual bool confirm(QWidget* parent, const Question& question) = 0;
    // nullopt when the user cancelled.
    virtual std::optional<FileChoice> chooseFile(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<int> askNumber(QWidget* parent, const NumberRequest& request) = 0;
};

// The prompter in use: the Qt one unless a test installed another.
BookPrompter& bookPrompter();
// Installs `replacement` (not owned); nullptr restores the Qt prompter.
void setBookPrompter(BookPrompter* replacement);
