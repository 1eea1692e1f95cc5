#pragma once
// The face every window's twips layout is drawn for.

#include <QFont>

// DejaVu Sans Condensed (fonts-dejavu-extra) at 7.5 pt: its letters stand as tall as the
// 8 pt dialog face the layouts were drawn for, and its widths fit their captions.
QFont dialogFont();
