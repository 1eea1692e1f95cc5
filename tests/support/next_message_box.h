#pragma once
// Answers the next modal message box from inside its own event loop, as a user would:
// `answer` reads the box and clicks one of its buttons or presses a key on it.

#include <functional>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

inline void whenBoxShows(std::function<void(QMessageBox*)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QMessageBox* box = nullptr;
        if (QTest::qWaitFor(
                [&] {
                    return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
                },
                5000))
            answer(box);
    });
}
