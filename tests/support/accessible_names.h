#pragma once
// What a screen reader finds in a window, read through Qt's own accessibility interfaces:
// the controls it would announce without a name, and names that two controls share.

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace accessible_names {

inline bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// A control that is one piece of another, which carries the name: a combo box's or spin
// box's own line edit, a drop-down's list (a screen reader announces the drop-down).
inline bool isInnerPart(const QWidget* widget)
{
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            return true;
    return false;
}

inline bool isQtsOwnPart(const QWidget* widget)
{
    const QLatin1StringView type(widget->metaObject()->className());
    return type == QLatin1StringView("QTableCornerButton") ||
           type == QLatin1StringView("QLineEditIconButton");
}

inline QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// The labels a control is labelled by: its buddies (a screen reader speaks a drop-down
// by its label and its entry).
inline QStringList buddyLabels(const QWidget* widget)
{
    QStringList labels;
    if (const QWidget* parent = widget->parentWidget())
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == widget)
                labels << label->text();
    return labels;
}

// What tells the control apart: its name, for a drop-down its own name or its label.
inline QString spokenName(const QWidget* widget, const QString& name)
{
    if (!qobject_cast<const QComboBox*>(widget))
        return name;
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    return buddyLabels(widget).join(u' ');
}

// Every control of the window, shown or not, as (control, what tells it apart).
inline QList<std::pair<QWidget*, QString>> controls(QWidget& window)
{
    QList<std::pair<QWidget*, QString>> found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Qt's own parts (the menu bar's overflow button, a table's corner button, a box's
        // clear button) are named by Qt or never reached.
        if (widget->isWindow() || isInnerPart(widget) ||
            widget->objectName().startsWith(QStringLiteral("qt_")) || isQtsOwnPart(widget))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (face && isControl(face->role()))
            found.append({widget, spokenName(widget, face->text(QAccessible::Name))});
    }
    return found;
}

// What Qt says for a control that has no name of its own: the caption of the frame it
// is in, so that every box of a frame sounds alike.
inline bool isStandIn(const QWidget* widget, const QString& name)
{
    if (!widget->accessibleName().isEmpty())
        return false;
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (const auto* frame = qobject_cast<const QGroupBox*>(parent);
            frame && name == QString(frame->title()).remove(u'&'))
            return true;
    return false;
}

// The controls a screen reader would announce without a name of their own.
inline QStringList nameless(QWidget& window)
{
    QStringList faults;
    for (const auto& [widget, name] : controls(window))
        if (name.trimmed().isEmpty())
            faults << describe(widget);
        else if (isStandIn(widget, name))
            faults << describe(widget) + QStringLiteral(" only as \"") + name + u'"';
    return faults;
}

// Names that several controls shown at the same time share, with the controls.
inline QStringList shared(QWidget& window)
{
    QMap<QString, QStringList> byName;
    for (const auto& [widget, name] : controls(window))
        if (widget->isVisibleTo(&window) && !name.isEmpty())
            byName[name] << describe(widget);
    QStringList faults;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            faults << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return faults;
}

// The drop-downs shown whose chosen entry a screen reader does not find: Orca reads the
// entry selected in the drop-down's list, not the text the box shows.
inline QStringList unspokenEntries(QWidget& window)
{
    QStringList faults;
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(&window) || box->currentIndex() < 0 || box->isEditable())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QAccessibleInterface* list = face && face->childCount() > 0 ? face->child(0) : nullptr;
        QStringList selected;
        if (list && list->tableInterface())
            for (QAccessibleInterface* cell : list->tableInterface()->selectedCells())
                selected << cell->text(QAccessible::Name);
        if (selected != QStringList{box->currentText()})
            faults << QStringLiteral("%1 shows \"%2\", its list has %3 selected")
                          .arg(describe(box), box->currentText(),
                               selected.isEmpty()
                                   ? QStringLiteral("nothing")
                                   : u'"' + selected.join(QStringLiteral("\", \"")) + u'"');
    }
    return faults;
}

// A caption as a screen reader says it: without its access key's "&", its colon and spaces.
inline QString captionText(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed().chopped(text.trimmed().endsWith(u':') ? 1 : 0).trimmed();
}

// The shown captions ("Phone:") that are not what a screen reader says for their box:
// a caption that is no box's buddy, or whose buddy is not spoken by it.
inline QStringList untiedLabels(QWidget& window)
{
    QStringList faults;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || !label->text().trimmed().endsWith(u':'))
            continue;
        const QString caption = captionText(label->text());
        QWidget* box = label->buddy();
        if (!box) {
            faults << QStringLiteral("\"%1\" is no box's buddy").arg(caption);
            continue;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        const QString name = face ? spokenName(box, face->text(QAccessible::Name)) : QString();
        if (!captionText(name).contains(caption))
            faults << QStringLiteral("\"%1\" is not spoken for %2, which is \"%3\"")
                          .arg(caption, describe(box), name);
    }
    return faults;
}

} // namespace accessible_names
