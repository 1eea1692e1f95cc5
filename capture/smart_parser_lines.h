#pragma once
// The Smart Data Collector's lines as plain data: the grabbed text split into lines,
// the line on show cleaned of its label and leading punctuation, the lines still to
// come, which step buttons are enabled, and when nothing is left.

#include <QList>
#include <QString>

struct tLine {
    QString sText;      // as grabbed, not trimmed
    bool bBlank = true; // no ASCII letter and no digit
};

struct SmartParserLines {
    QList<tLine> aLines;
    qint16 iCurrentLine = 0;
    qint16 iFirstLine = -1; // first line not empty once its spaces are trimmed
    qint16 iLastLine = -1;  // last such line

    // What the collector shows.
    QString txtCurrent;
    QString txtGrabbed;
    bool cmdUpEnabled = false;
    bool cmdDownEnabled = false;
};

// The label words removed at the start of a line, in the order they are tested.
inline const QString LabelWords =
    QStringLiteral("Address,FirstName,LastName,First Name,Last Name,Surname,Location,Phone,Fax");

// Splits `text` at CR LF into the lines. More lines than a 16-bit index can
// address raise an overflow (6).
void LoadLines(SmartParserLines& lines, const QString& text);

// `text` trimmed of spaces, from its first ASCII letter or digit on; empty when it
// has none (an accented letter counts as neither).
QString StripLeading(const QString& text);

// `line` without the label words it begins with: each word found at the start of the
// trimmed line is removed wherever it occurs, regardless of case.
QString RemoveKeyword(const QString& line);

// Shows line `k`, or the first non-blank line after it. True when nothing is left to
// show and the collector closes itself. A negative `k` raises 9.
bool ShowLine(SmartParserLines& lines, int k);

// The next line (cmdUp) and the previous one (cmdDown); true when the collector closes.
bool showNextLine(SmartParserLines& lines);
bool showPreviousLine(SmartParserLines& lines);

// Drops what a grab used: with `bUserSelectedText` the current line up to
// `selectionEnd` (the rest stays when something is left of it), else the whole line.
// True when the collector closes.
bool removeGrabbedText(SmartParserLines& lines, bool bUserSelectedText, int selectionEnd);

// True when neither the current line nor the lines to come hold a letter or a digit.
bool CheckDone(const SmartParserLines& lines);
