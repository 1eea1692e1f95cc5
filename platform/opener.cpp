#include "opener.h"

#include <QDesktopServices>

namespace {

class DesktopOpener final : public Opener {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

Opener* installed = nullptr;

} // namespace

Opener& opener()
{
    static DesktopOpener desktop;
    return installed ? *installed : desktop;
}

void setOpener(Opener* replacement) { installed = replacement; }
