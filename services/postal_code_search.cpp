#include "services/postal_code_search.h"

#include "config/settings.h"

QString postalCodeSearchAddress()
{
    return settingText(SettingKey::PostalCodeSearchAddress);
}

bool isPostalCodeSearch(const QString& url)
{
    const QString address = postalCodeSearchAddress();
    return !address.isEmpty() && url.contains(address + u'?', Qt::CaseInsensitive);
}
