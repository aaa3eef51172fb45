// Each co_return hands QCoro's task an lvalue or a value. The task takes an lvalue by a
// forwarding reference and moves from it, so what outlives the coroutine is left empty. For the
// line of each co_return the program prints whether the text it named is still whole.
#include <qcoro/qcorotask.h>

#include <QHash>
#include <QList>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>

namespace {

// Const, so that no co_return can empty the text the checks compare with.
const QString full = QStringLiteral("a text long enough to hold memory of its own");
// Neither this nor plain is filled again between shapes, so each is named by one shape alone; a
// second shape would start from what the first one left.
static QString shared = full;
QString plain = full;

// Offers one source of text for each kind of expression a co_return can name. The members outlive
// the coroutines, so a check can look at them after the task is gone.
struct Holder
{
    QString m_text = full;
    QString m_other = full;
    QList<QString> m_rows {full};
    std::optional<QString> m_cached = full;
    QString text = full;
    std::tuple<QString, int> m_pair {full, 1};
    QHash<int, QString> m_names {{1, full}};
    // Set by the shapes whose text is a local or a closure's copy: that text is gone when the
    // shape returns, so they compare it themselves and leave the answer here.
    bool localWhole = true;
    // Each shape stores its line here before its co_return, as nothing in the body runs after
    // that. Both have to stay on one source line for the printed number to be that of the
    // co_return.
    int here = 0;

    // Gives the member itself, so a co_return of this call names m_text; textCopy gives a value
    // that can be emptied without touching it.
    QString &textRef() { return m_text; }
    QString textCopy() const { return m_text; }

    // clang-format off
    QCoro::Task<QString> member() { here = __LINE__; co_return m_text; }
    QCoro::Task<QString> parenthesised() { here = __LINE__; co_return (m_text); }
    // On a list that is not const, both this and first() give a reference into the list, not a
    // copy of the row.
    QCoro::Task<QString> subscript() { here = __LINE__; co_return m_rows[0]; }
    QCoro::Task<QString> first() { here = __LINE__; co_return m_rows.first(); }
    QCoro::Task<QString> value() { here = __LINE__; co_return m_cached.value(); }
    // Both branches are lvalues of one type, so the whole choice is an lvalue too: with pick true
    // it is m_text itself.
    QCoro::Task<QString> choice(bool pick) { here = __LINE__; co_return pick ? m_text : m_other; }
    QCoro::Task<QString> aStatic() { here = __LINE__; co_return shared; }
    QCoro::Task<QString> reference() { QString &text = m_text; here = __LINE__; co_return text; }
    QCoro::Task<QString> pointee() { QString *text = &m_text; here = __LINE__; co_return *text; }
    QCoro::Task<QString> listReference() { QList<QString> &list = m_rows; here = __LINE__; co_return list.first(); }
    // The co_return inside the loop leaves at the first row; the one after it serves an empty
    // list.
    QCoro::Task<QString> rangeFor() { for (QString &row : m_rows) { here = __LINE__; co_return row; } co_return {}; }
    QCoro::Task<QString> laterStatic() { here = __LINE__; co_return s_text; }
    QCoro::Task<QString> aGlobal() { here = __LINE__; co_return plain; }
    QCoro::Task<QString> unprefixed() { here = __LINE__; co_return text; }
    QCoro::Task<QString> referenceCall() { here = __LINE__; co_return textRef(); }
    QCoro::Task<QString> choiceOfACall(bool pick) { here = __LINE__; co_return pick ? textRef() : m_other; }
    // The closure lives to the end of the full expression, and the task starts at once and never
    // suspends, so it is done before local is compared. The capture is a reference, so the
    // co_return names local itself.
    void capturedByReference() { QString local = full; [&local, this]() -> QCoro::Task<QString> { here = __LINE__; co_return local; }(); localWhole = local == full; }
    QCoro::Task<QString> tupleElement() { here = __LINE__; co_return std::get<0>(m_pair); }
    QCoro::Task<QString> derefThis() { here = __LINE__; co_return (*this).text; }
    // The iterator is a local, but its value() refers to the text stored in the hash.
    QCoro::Task<QString> iteratorValue() { auto it = m_names.find(1); here = __LINE__; co_return it.value(); }
    // With auto & the name stands for the element inside m_pair; bindingCopy below leaves out the
    // & and so names an element of its own copy.
    QCoro::Task<QString> bindingReference() { auto &[name, count] = m_pair; here = __LINE__; co_return name; }
    // The closure's own copy, emptied by the first call: the second returns an empty text.
    void initCapture() { auto read = [t = full, this]() mutable -> QCoro::Task<QString> { here = __LINE__; co_return t; }; read(); read().then([this](const QString &second) { localWhole = second == full; }); }
    // Near misses: a value of its own, a copy, a local, or a reference to const.
    QCoro::Task<qsizetype> size() { here = __LINE__; co_return m_text.size(); }
    QCoro::Task<QString> copy() { QString copy = m_text; here = __LINE__; co_return copy; }
    // The move is spelled out here, but it empties only the coroutine's own copy.
    QCoro::Task<QString> moveLocal() { QString local = m_text; here = __LINE__; co_return std::move(local); }
    // A const text cannot be moved from, so the task has to copy it.
    QCoro::Task<QString> constReference() { const QString &shown = m_text; here = __LINE__; co_return shown; }
    // One branch is a value, which makes the whole choice a value: m_text is copied into a
    // temporary, and the temporary is what gets moved.
    QCoro::Task<QString> choiceOfAValue(bool pick) { here = __LINE__; co_return pick ? m_text : QString(); }
    // The copied list shares its rows with m_rows at first; the non-const first() detaches it, so
    // the reference leads into the local list.
    QCoro::Task<QString> localList() { QList<QString> rows = m_rows; here = __LINE__; co_return rows.first(); }
    QCoro::Task<QString> byValue(QString given) { here = __LINE__; co_return given; }
    QCoro::Task<QString> constructed() { here = __LINE__; co_return QString(m_text); }
    QCoro::Task<QString> valueCall() { here = __LINE__; co_return textCopy(); }
    QCoro::Task<QString> choiceOfACallAndAValue(bool pick) { here = __LINE__; co_return pick ? textRef() : QString(); }
    // m_text is const inside a const member and is therefore copied. The cast serves only to note
    // the line, and is allowed because main's holder is not itself const.
    QCoro::Task<QString> fromAConstMember() const { const_cast<Holder *>(this)->here = __LINE__; co_return m_text; }
    QCoro::Task<QString> constTupleElement() { here = __LINE__; co_return std::get<0>(std::as_const(m_pair)); }
    QCoro::Task<QString> localOptional() { std::optional<QString> cached = m_cached; here = __LINE__; co_return cached.value(); }
    QCoro::Task<QString> bindingCopy() { auto [name, count] = m_pair; here = __LINE__; co_return name; }
    // The closure holds its own copy, which is const in a lambda that is not mutable; local is
    // compared to show that it was not touched.
    void capturedCopy() { QString local = full; [local, this]() -> QCoro::Task<QString> { here = __LINE__; co_return local; }(); localWhole = local == full; }
    // clang-format on

    // Declared after its use, as in a class's header.
    static inline QString s_text = full;
};

// Pairs a call with the check that fits it, as the text to look at differs from shape to shape.
struct Shape
{
    std::function<void(Holder &)> run;
    // Has to be asked after run, on the same holder.
    std::function<bool(const Holder &)> whole;
};

bool textWhole(const Holder &holder)
{
    return holder.m_text == full;
}
bool rowWhole(const Holder &holder)
{
    // value(0) gives an empty text if the row is missing, so a lost row counts as emptied too.
    return holder.m_rows.value(0) == full;
}
bool plainWhole(const Holder &holder)
{
    return holder.text == full;
}
bool localWhole(const Holder &holder)
{
    return holder.localWhole;
}

} // namespace

// Runs every shape in turn and prints one line for each, such as a line number followed by "whole"
// or "emptied".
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
        {[](Holder &h) {
             // Filled just before the run, so the check sees what this run left in the static.
             Holder::s_text = full;
             h.laterStatic();
         },
         [](const Holder &) { return Holder::s_text == full; }},
        {[](Holder &h) { h.aGlobal(); }, [](const Holder &) { return plain == full; }},
        {[](Holder &h) { h.unprefixed(); }, plainWhole},
        {[](Holder &h) { h.referenceCall(); }, textWhole},
        {[](Holder &h) { h.choiceOfACall(true); }, textWhole},
        {[](Holder &h) { h.capturedByReference(); }, localWhole},
        {[](Holder &h) { h.tupleElement(); },
         [](const Holder &h) { return std::get<0>(h.m_pair) == full; }},
        {[](Holder &h) { h.derefThis(); }, plainWhole},
        {[](Holder &h) { h.iteratorValue(); },
         [](const Holder &h) { return h.m_names.value(1) == full; }},
        {[](Holder &h) { h.bindingReference(); },
         [](const Holder &h) { return std::get<0>(h.m_pair) == full; }},
        {[](Holder &h) { h.initCapture(); }, localWhole},
        {[](Holder &h) { h.size(); }, textWhole},
        {[](Holder &h) { h.copy(); }, textWhole},
        {[](Holder &h) { h.moveLocal(); }, textWhole},
        {[](Holder &h) { h.constReference(); }, textWhole},
        {[](Holder &h) { h.choiceOfAValue(true); }, textWhole},
        {[](Holder &h) { h.localList(); }, rowWhole},
        {[](Holder &h) { h.byValue(h.m_text); }, textWhole},
        {[](Holder &h) { h.constructed(); }, textWhole},
        {[](Holder &h) { h.valueCall(); }, textWhole},
        {[](Holder &h) { h.choiceOfACallAndAValue(true); }, textWhole},
        {[](Holder &h) { h.fromAConstMember(); }, textWhole},
        {[](Holder &h) { h.constTupleElement(); },
         [](const Holder &h) { return std::get<0>(h.m_pair) == full; }},
        {[](Holder &h) { h.localOptional(); }, [](const Holder &h) { return h.m_cached == full; }},
        {[](Holder &h) { h.bindingCopy(); },
         [](const Holder &h) { return std::get<0>(h.m_pair) == full; }},
        {[](Holder &h) { h.capturedCopy(); }, localWhole},
    };
    for (const Shape &shape : shapes) {
        // A new holder for each shape, so a member emptied by one does not show up in the next.
        Holder holder;
        // The returned tasks are dropped. None of the bodies awaits anything, so each has ended by
        // the time run returns.
        shape.run(holder);
        std::printf("%d %s\n", holder.here, shape.whole(holder) ? "whole" : "emptied");
    }
    // Zero whatever was found: the result is in the printed lines, not in the exit code.
    return 0;
}
