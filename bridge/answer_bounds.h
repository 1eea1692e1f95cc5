#pragma once
// The extension's answers held to the bridge's bounds: the host passes on only what keeps
// them, rebuilt from the fields it knows, and refuses the rest.

#include <optional>
#include <QJsonObject>
#include <QString>

enum class Ask { Selection, Page };

inline constexpr int MaxStringLength = 4096;
inline constexpr int MaxEntities = 20;
inline constexpr int MaxStreetLines = 8;
inline constexpr int MaxTelephones = 10;

struct CheckedAnswer {
    enum class Kind { Answer, Failure, Refused } kind = Kind::Refused;
    // Answer: the answer as JSON without its id. Failure: the extension's error text.
    // Refused: why, for the host's log.
    QString text;
};

// `answer` is the extension's reply to `ask`, its id already matched.
CheckedAnswer checkAnswer(const QJsonObject& answer, Ask ask);

// A control character (C0, DEL, C1), which no string may hold (but `\n` in a selection).
bool isControlCharacter(QChar c);
