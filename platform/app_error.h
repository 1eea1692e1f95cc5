#pragma once
// The error that a trapped procedure reports: a number in the familiar automation
// numbering, its description and the source line of the statement that failed.

#include <exception>
#include <QString>
#include <source_location>

namespace ErrorNumber {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectNotSet = 91;
inline constexpr int CantCreateObject = 429;
inline constexpr int AutomationError = 440;
} // namespace ErrorNumber

// The standard description of an error number ("Type mismatch" for 13).
QString errorDescription(int number);

class AppError : public std::exception {
public:
    AppError(int number, QString description,
             std::source_location where = std::source_location::current());
    // An error with the standard description of its number.
    explicit AppError(int number, std::source_location where = std::source_location::current());

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    int line() const { return m_line; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    int m_line;
    QByteArray m_what;
};
