#pragma once
// Alt with a letter is a command key, never text: the boxes given here drop it instead of
// typing the letter over their selection (Alt alone still reaches the menu bar).

class QKeyEvent;
class QWidget;

// Whether `key` is Alt (without Ctrl, which with Alt is AltGr on some desktops) with a key
// that would type text.
bool isAltLetter(const QKeyEvent& key);
// Makes `box` drop the Alt letters that reach it.
void dropAltLetters(QWidget* box);
