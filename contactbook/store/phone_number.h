#pragma once
// A phone field's two parts, the country dialling code and the number, and the texts
// they travel as: a view answers "[+31] 30 482 8138", the database object
// "+31 30 482 8138". Plain functions, shared with the test double of the contact manager.

#include <functional>
#include <optional>
#include <QString>

struct PhoneNumber {
    QString countryCode; // the dialling code's digits without "+"; empty when none
    QString number;      // as written, without the code

    bool operator==(const PhoneNumber&) const = default;
};

// Whether `code` can be a country dialling code: one to three digits, or empty for none.
bool isCountryCode(const QString& code);
// "[+31] 30 482 8138"; the number alone when there is no code; empty without a number.
QString phoneViewText(const PhoneNumber& phone);
// "+31 30 482 8138"; the number alone when there is no code; empty without a number.
QString phoneDataText(const PhoneNumber& phone);
// The code and the number of text that begins with a bracketed code ("[+44] 20 7946 0018",
// "[] 555 0100" for none); nullopt for any other text.
std::optional<PhoneNumber> bracketedPhone(const QString& text);
// The phone after `text` is written over `current`: a bracketed code sets both; any other
// text replaces the number and keeps the code, or takes `defaultCode()` when there is none.
PhoneNumber writtenPhone(const QString& text, const PhoneNumber& current,
                         const std::function<QString()>& defaultCode);
// A phone kept as one text: the bracketed form, or "+<code> <number>" as the database
// object answers and earlier databases kept it; any other text is a number without a code.
PhoneNumber phoneFromText(const QString& text);
