#pragma once
// The country dialog's origin for a test that only shows it: the New Service dialog,
// which keeps nothing the country dialog hands back.

#include "config/country_origin.h"

class NewServiceOrigin final : public CountryOrigin {
public:
    QString originWindowName() const override { return NewDialogWindowName; }
    QString originFileName() const override { return {}; }
    void setCountryValues(const QString&, const QString&) override {}
};
