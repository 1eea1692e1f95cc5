// The display a private desktop's session bus hands to the services it starts.
#pragma once

#include <QByteArray>
#include <QString>

// The bus starts the accessibility bus and its registry on demand: they must know the
// display, the registry to press keys there. The bus's error; empty when it took it.
QString tellTheBusTheDisplay(const QByteArray& display);
