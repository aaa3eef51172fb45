// Each co_return hands QCoro's task an lvalue or a value. The task takes an lvalue by a
// forwarding reference and moves from it, so what outlives the coroutine is left empty. For the
// line of each co_return the program prints whether the text it named is still whole.
#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

const QString full = QStringLiteral("a text long enough to hold memory of its own");
static QString shared = full;

struct Holder
{
    QString m_text = full;
    QString m_other = full;
    QList<QString> m_rows {full};
    std::optional<QString> m_cached = full;
    int here = 0;

    // clang-format off
    QCoro::Task<QString> member() { here = __LINE__; co_return m_text; }
    QCoro::Task<QString> parenthesised() { here = __LINE__; co_return (m_text); }
    QCoro::Task<QString> subscript() { here = __LINE__; co_return m_rows[0]; }
    QCoro::Task<QString> first() { here = __LINE__; co_return m_rows.first(); }
    QCoro::Task<QString> value() { here = __LINE__; co_return m_cached.value(); }
    QCoro::Task<QString> choice(bool pick) { here = __LINE__; co_return pick ? m_text : m_other; }
    QCoro::Task<QString> aStatic() { here = __LINE__; co_return shared; }
    QCoro::Task<QString> reference() { QString &text = m_text; here = __LINE__; co_return text; }
    QCoro::Task<QString> pointee() { QString *text = &m_text; here = __LINE__; co_return *text; }
    QCoro::Task<QString> listReference() { QList<QString> &list = m_rows; here = __LINE__; co_return list.first(); }
    QCoro::Task<QString> rangeFor() { for (QString &row : m_rows) { here = __LINE__; co_return row; } co_return {}; }
    // Near misses: a value of its own, a copy, a local, or a reference to const.
    QCoro::Task<qsizetype> size() { here = __LINE__; co_return m_text.size(); }
    QCoro::Task<QString> copy() { QString copy = m_text; here = __LINE__; co_return copy; }
    QCoro::Task<QString> moveLocal() { QString local = m_text; here = __LINE__; co_return std::move(local); }
    QCoro::Task<QString> constReference() { const QString &shown = m_text; here = __LINE__; co_return shown; }
    QCoro::Task<QString> choiceOfAValue(bool pick) { here = __LINE__; co_return pick ? m_text : QString(); }
    QCoro::Task<QString> localList() { QList<QString> rows = m_rows; here = __LINE__; co_return rows.first(); }
    // clang-format on
};

struct Shape
{
    std::function<void(Holder &)> run;
    std::function<bool(const Holder &)> whole;
};

bool textWhole(const Holder &holder)
{
    return holder.m_text == full;
}
bool rowWhole(const Holder &holder)
{
    return holder.m_rows.value(0) == full;
}

} // namespace

int main()
{
    const Shape shapes[] = {
        {[](Holder &h) { h.member(); }, textWhole},
        {[](Holder &h) { h.parenthesised(); }, textWhole},
        {[](Holder &h) { h.subscript(); }, rowWhole},
        {[](Holder &h) { h.first(); }, rowWhole},
        {[](Holder &h) { h.value(); }, [](const Holder &h) { return h.m_cached == full; }},
        {[](Holder &h) { h.choice(true); }, textWhole},
        {[](Holder &h) { h.aStatic(); }, [](const Holder &) { return shared == full; }},
        {[](Holder &h) { h.reference(); }, textWhole},
        {[](Holder &h) { h.pointee(); }, textWhole},
        {[](Holder &h) { h.listReference(); }, rowWhole},
        {[](Holder &h) { h.rangeFor(); }, rowWhole},
        {[](Holder &h) { h.size(); }, textWhole},
        {[](Holder &h) { h.copy(); }, textWhole},
        {[](Holder &h) { h.moveLocal(); }, textWhole},
        {[](Holder &h) { h.constReference(); }, textWhole},
        {[](Holder &h) { h.choiceOfAValue(true); }, textWhole},
        {[](Holder &h) { h.localList(); }, rowWhole},
    };
    for (const Shape &shape : shapes) {
        Holder holder;
        shape.run(holder);
        std::printf("%d %s\n", holder.here, shape.whole(holder) ? "whole" : "emptied");
    }
    return 0;
}
