#pragma once
// Keys taken in the order a screen reader follows them.
//
// Alt pressed and let go opens the menu bar once, also while a screen reader listens: its
// bridge holds every key until the reader has seen it, then posts a copy to the window,
// which the menu bar would take for a second tap that leaves it at once. The copies of a
// lone Alt are dropped, except in an open menu, which only the copy reaches.
//
// Tab into a line edit selects its text, but only once the focus has been told: Qt selects
// first, and a reader that hears of the selection first follows the focus there without
// a word (the box's name and role are never said).

class QObject;

// Both for as long as `owner` lives.
void dropAltTapCopies(QObject& owner);
void selectAfterTheFocusIsTold(QObject& owner);
