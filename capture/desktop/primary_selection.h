#pragma once
// The PRIMARY selection: the text a user has selected anywhere on the desktop, which a
// Wayland client may read while it has the keyboard focus. Nothing needs to be copied.

#include <QString>

// The selected text with CR LF line ends; empty when nothing is selected, or when the
// selection is this program's own (a slot's text is no browser's answer).
QString primarySelectionText();
