#pragma once
// Tab into a line edit selects its text, as on any desktop, but only once the focus has
// been told: Qt selects first, and a screen reader that hears of the selection first
// follows the focus there without a word (the box's name and role are never said).

class QObject;

// Moves the selection of every line edit Tab reaches after the focus news, for as long as
// `owner` lives.
void selectAfterTheFocusIsTold(QObject& owner);
