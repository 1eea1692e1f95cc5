#pragma once
// Reads vCard 2.1, 3.0 and 4.0 files: unfolding, quoted-printable, charsets, groups,
// parameters, escapes. A malformed card is reported with its line and skipped; the rest
// is read. Hostile input (binary junk, huge lines, huge files) is refused within limits,
// never a crash or a hang.

#include "contactbook/vcard/vcard_card.h"

#include <memory>
#include <QByteArray>
#include <QByteArrayView>

// The longest unfolded line a card may hold (an inline photo is the longest honest one).
inline constexpr qsizetype vcardMaxLineBytes = 8 * 1024 * 1024;

// Reads a file given piece by piece (as it is read from disk), so that a file of any size
// needs only the memory of its longest card: a card is ready once the line after its
// END:VCARD has begun (until then a folded line may still join it), or at the end.
// A byte order mark is skipped; UTF-16 (with one) is read as well.
class VCardReader {
public:
    VCardReader();
    ~VCardReader();
    VCardReader(const VCardReader&) = delete;
    VCardReader& operator=(const VCardReader&) = delete;

    // The next piece of the file; a piece may end anywhere, also inside a character.
    void feed(QByteArrayView bytes);
    // The file has ended: a card still open is reported.
    void finish();
    // The cards read since the last call, in file order.
    QList<VCardCard> takeCards();
    // The cards skipped and the text outside cards so far, in file order.
    const QList<VCardError>& errors() const;

private:
    struct State;
    void takeHead();
    std::unique_ptr<State> d;
};

// A whole file at once.
VCardParseResult parseVCards(const QByteArray& bytes);
