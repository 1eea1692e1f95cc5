#pragma once
// Answers the next modal message box from inside its own event loop, as a user would:
// `answer` reads the box and clicks one of its buttons or presses a key on it.

#include "tests/support/when_shown.h"

#include <QMessageBox>

inline void whenBoxShows(std::function<void(QMessageBox*)> answer)
{
    whenShown<QMessageBox>(std::move(answer));
}
