#include "contactbook/demo/demo_generator.h"

#include "contactbook/demo/demo_data.h"
#include "contactbook/store/field_catalogue.h"

namespace {

// std::mt19937 is the same everywhere; the standard distributions are not, so picks
// are taken modulo.
class Picker {
public:
    explicit Picker(std::uint32_t seed) : m_engine(seed) {}
    int below(int n) { return int(m_engine() % std::uint32_t(n)); }
    template <class List> const auto& pick(const List& list)
    {
        return list[below(int(list.size()))];
    }
    QString digits(const QString& pattern)
    {
        QString out;
        for (QChar c : pattern) {
            if (c == u'#')
                out += QChar(u'0' + below(10));
            else if (c == u'A')
                out += QChar(u'A' + below(26));
            else
                out += c;
        }
        return out;
    }

private:
    std::mt19937 m_engine;
};

QString streetLine(Picker& p, const DemoCountry& country)
{
    const QString street = p.pick(country.streets);
    const QString number = QString::number(1 + p.below(p.below(4) == 0 ? 2000 : 120));
    return country.numberAfterStreet ? street + u' ' + number : number + u' ' + street;
}

// A phone as a view answers it, which the store takes apart into code and number.
QString demoPhone(const DemoCountry& country, const QString& number)
{
    return phoneViewText({country.dialCode, number});
}

QString phone(Picker& p, const DemoCountry& country, const DemoCity& city)
{
    return demoPhone(country, city.areaCode + p.digits(country.phonePattern));
}

// Lower-case ASCII for addresses: "Chloé Côté" gives "chloe" and "cote".
QString addressWord(const QString& word)
{
    QString out;
    for (QChar c : word.normalized(QString::NormalizationForm_D).toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out += c;
    return out;
}

QString email(const QString& first, const QString& last, const QString& domain)
{
    return addressWord(first) + u'.' + addressWord(last) + u'@' + domain +
           QStringLiteral(".example");
}

FieldValues demoContact(Picker& p)
{
    const DemoCountry& country = p.pick(demoCountries());
    const DemoCity& city = p.pick(country.cities);
    const QString first = p.pick(country.firstNames);
    const QString last = p.pick(country.lastNames);
    const QString company = p.pick(demoCompanyWords()) + u' ' + p.pick(demoCompanyTrades()) + u' ' +
                            p.pick(country.companySuffixes);
    FieldValues v;
    v.insert(FieldId::Contact, first + u' ' + last);
    v.insert(61, first);
    v.insert(62, last);
    v.insert(5, first);
    v.insert(FieldId::Company, company);
    v.insert(4, p.pick(demoTitles()));
    v.insert(6, p.pick(demoDepartments()));
    v.insert(FieldId::Address1, streetLine(p, country));
    if (p.below(5) == 0)
        v.insert(FieldId::Address2, QStringLiteral("Suite %1").arg(100 + p.below(900)));
    v.insert(FieldId::City, city.city);
    if (!city.state.isEmpty())
        v.insert(FieldId::State, city.state);
    v.insert(FieldId::Zip, p.digits(city.zipPattern));
    v.insert(FieldId::Country, country.name);
    v.insert(FieldId::Phone, phone(p, country, city));
    if (p.below(3) == 0)
        v.insert(36, QString::number(10 + p.below(990)));
    v.insert(FieldId::Mobile, demoPhone(country, p.digits(QStringLiteral("### ### ####"))));
    if (p.below(2) == 0) {
        const DemoCity& home = p.pick(country.cities);
        v.insert(FieldId::HomeAddress1, streetLine(p, country));
        v.insert(FieldId::HomeCity, home.city);
        if (!home.state.isEmpty())
            v.insert(FieldId::HomeState, home.state);
        v.insert(FieldId::HomeZip, p.digits(home.zipPattern));
        v.insert(FieldId::HomeCountry, country.name);
        v.insert(FieldId::HomePhone, phone(p, country, home));
    }
    const QString domain = addressWord(company.section(u' ', 0, 0));
    v.insert(21, email(first, last, domain));
    v.insert(20, QStringLiteral("https://www.") + domain + QStringLiteral(".example"));
    v.insert(24, QString::number(5 + p.below(5000)));
    v.insert(13, QStringLiteral("%1-%2-%3")
                     .arg(1950 + p.below(50))
                     .arg(1 + p.below(12), 2, 10, QChar(u'0'))
                     .arg(1 + p.below(28), 2, 10, QChar(u'0')));
    return v;
}

// The user's own record: a fixed person, so that the demo always opens on it.
void makeOwnRecord(FieldValues& own)
{
    own.insert(FieldId::Contact, QStringLiteral("Morgan Ellis"));
    own.insert(61, QStringLiteral("Morgan"));
    own.insert(62, QStringLiteral("Ellis"));
    own.insert(5, QStringLiteral("Morgan"));
    own.insert(22, QStringLiteral("This is your own record."));
    own.insert(21, email(QStringLiteral("Morgan"), QStringLiteral("Ellis"),
                         addressWord(own.value(FieldId::Company).section(u' ', 0, 0))));
}

} // namespace

QList<FieldValues> demoContacts(int count, std::uint32_t seed)
{
    Picker picker(seed);
    QList<FieldValues> contacts;
    contacts.reserve(count);
    for (int i = 0; i < count; ++i)
        contacts.append(demoContact(picker));
    return contacts;
}

void makeDemoDatabase(const QString& path, int count)
{
    auto store = ContactStore::create(path);
    // Each contact is made just before it is written: a million of them held at once
    // took gigabytes.
    Picker picker(demoSeed);
    bool first = true;
    const QString creator = QStringLiteral("Morgan Ellis");
    const qint64 own = store->addContacts(creator, qMax(count, 1), [&] {
        FieldValues contact = demoContact(picker);
        if (first) {
            first = false;
            makeOwnRecord(contact);
        }
        return contact;
    });
    store->setSetting(QStringLiteral("user_id"), QString::number(own));
    store->setSetting(QStringLiteral("current_id"), QString::number(own));
    store->setSetting(QStringLiteral("active_view"), QStringLiteral("1"));
}
