#pragma once
// The word lists the demo generator draws from: per country its cities with state and
// postal-code pattern, street names, personal names and how its phones and streets read.

#include <QList>
#include <QString>
#include <QStringList>

struct DemoCity {
    QString city;
    QString state;
    QString zipPattern; // "#" a digit, "A" a capital letter, anything else as is
    QString areaCode;
};

struct DemoCountry {
    QString name;
    QString dialCode;     // "1", "44", ...
    QString phonePattern; // after the area code, "#" a digit
    bool numberAfterStreet = false;
    QList<DemoCity> cities;
    QStringList streets;
    QStringList firstNames;
    QStringList lastNames;
    QStringList companySuffixes;
};

const QList<DemoCountry>& demoCountries();
// Words that make company names ("Northwind", "Blue Harbor", ...).
const QStringList& demoCompanyWords();
const QStringList& demoCompanyTrades();
const QStringList& demoTitles();
const QStringList& demoDepartments();
