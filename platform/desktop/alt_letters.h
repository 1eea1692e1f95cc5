#pragma once
// Alt with a letter is a command key, never text: the boxes given here drop it instead of
// typing the letter over their selection. Alt alone reaches the menu bar, once per tap also
// while a screen reader listens.

class QKeyEvent;
class QObject;
class QWidget;

// Whether `key` is Alt (without Ctrl, which with Alt is AltGr on some desktops) with a key
// that would type text.
bool isAltLetter(const QKeyEvent& key);
// Makes `box` drop the Alt letters that reach it.
void dropAltLetters(QWidget* box);

// A screen reader's bridge holds every key until the reader has seen it, then posts a copy
// to the window. The menu bar has taken the real Alt tap already; the copy would be a
// second tap that leaves the menu bar at once. The program drops the copies of a lone Alt,
// except in an open menu, which only the copy reaches. For as long as `owner` lives.
void takeEachAltTapOnce(QObject& owner);
