// Writes a .qmltypes description of every C++ type the app registers for QML, one file per
// module, so that qmllint can check our QML against the real properties, methods and
// singletons. Usage: brantel_dump_qmltypes <output dir>
#include "app/AppFeatures.h"
#include "shell/ScreenScale.h"

#include <private/qqmlmetatype_p.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QSet>
#include <QTextStream>

#include <map>
#include <vector>

namespace {

struct Export
{
    QString module;
    QString name;
    bool singleton = false;
    bool creatable = false;
};

QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// A C++ type name as qmltypes spells it: the pointer mark goes to isPointer.
struct TypeName
{
    QString name;
    bool pointer = false;
    bool list = false;
};

TypeName typeName(QByteArray type)
{
    TypeName result;
    type = type.trimmed();
    // Lists are described by their element type.
    for (const char *wrapper : {"QQmlListProperty<", "QList<"}) {
        if (type.startsWith(wrapper) && type.endsWith('>')) {
            const qsizetype size = qsizetype(qstrlen(wrapper));
            result = typeName(type.mid(size, type.size() - size - 1));
            result.list = true;
            return result;
        }
    }
    if (type.endsWith('*')) {
        result.pointer = true;
        type.chop(1);
        type = type.trimmed();
    }
    if (type.startsWith("const "))
        type = type.mid(6);
    result.name = QString::fromLatin1(type);
    return result;
}

class Writer
{
public:
    explicit Writer(QTextStream &out)
        : m_out(out)
    {
    }

    void component(const QMetaObject *meta, const std::vector<Export> &exports,
                   const QStringList &mapKeys = {})
    {
        line(1, "Component {");
        field(2, "name", quoted(QString::fromLatin1(meta->className())));
        field(2, "accessSemantics", quoted("reference"));
        if (const QMetaObject *super = meta->superClass())
            field(2, "prototype", quoted(QString::fromLatin1(super->className())));
        if (!exports.empty()) {
            QStringList names;
            for (const Export &e : exports)
                names << quoted(e.module + QLatin1Char('/') + e.name + QLatin1String(" 1.0"));
            field(2, "exports",
                  QLatin1Char('[') + names.join(QLatin1String(", ")) + QLatin1Char(']'));
            field(2, "exportMetaObjectRevisions", "[256]");
            bool singleton = false;
            bool creatable = false;
            for (const Export &e : exports) {
                singleton = singleton || e.singleton;
                creatable = creatable || e.creatable;
            }
            if (singleton)
                field(2, "isSingleton", "true");
            if (!creatable)
                field(2, "isCreatable", "false");
        }
        for (int i = meta->enumeratorOffset(); i < meta->enumeratorCount(); ++i)
            enumeration(meta->enumerator(i));
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            property(meta->property(i));
        for (const QString &key : mapKeys)
            line(2,
                 QLatin1String("Property { name: ") + quoted(key)
                     + QLatin1String("; type: \"double\"; isReadonly: true }"));
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            method(meta->method(i));
        line(1, "}");
    }

private:
    void line(int depth, const QString &text)
    {
        m_out << QString(depth * 4, QLatin1Char(' ')) << text << '\n';
    }
    void field(int depth, const char *name, const QString &value)
    {
        line(depth, QString::fromLatin1(name) + QLatin1String(": ") + value);
    }

    void enumeration(const QMetaEnum &e)
    {
        QStringList values;
        for (int k = 0; k < e.keyCount(); ++k)
            values << quoted(QString::fromLatin1(e.key(k)));
        line(2,
             QLatin1String("Enum { name: ") + quoted(QString::fromLatin1(e.name()))
                 + QLatin1String("; values: [") + values.join(QLatin1String(", "))
                 + QLatin1String("] }"));
    }

    void property(const QMetaProperty &p)
    {
        const TypeName type = typeName(p.typeName());
        QString text = QLatin1String("Property { name: ") + quoted(QString::fromLatin1(p.name()))
            + QLatin1String("; type: ") + quoted(type.name);
        if (type.pointer)
            text += QLatin1String("; isPointer: true");
        if (type.list)
            text += QLatin1String("; isList: true");
        if (!p.isWritable())
            text += QLatin1String("; isReadonly: true");
        if (p.hasNotifySignal())
            text += QLatin1String("; notify: ")
                + quoted(QString::fromLatin1(p.notifySignal().name()));
        line(2, text + QLatin1String(" }"));
    }

    void method(const QMetaMethod &m)
    {
        if (m.access() == QMetaMethod::Private)
            return;
        const bool signal = m.methodType() == QMetaMethod::Signal;
        line(2, QLatin1String(signal ? "Signal {" : "Method {"));
        field(3, "name", quoted(QString::fromLatin1(m.name())));
        if (!signal && m.returnMetaType().id() != QMetaType::Void) {
            const TypeName type = typeName(m.typeName());
            field(3, "type", quoted(type.name));
            if (type.pointer)
                field(3, "isPointer", "true");
        }
        const QList<QByteArray> names = m.parameterNames();
        const QList<QByteArray> types = m.parameterTypes();
        for (int k = 0; k < types.size(); ++k) {
            const TypeName type = typeName(types.at(k));
            QString name = QString::fromLatin1(names.value(k));
            if (name.isEmpty())
                name = QStringLiteral("arg%1").arg(k);
            line(3,
                 QLatin1String("Parameter { name: ") + quoted(name) + QLatin1String("; type: ")
                     + quoted(type.name)
                     + (type.pointer ? QLatin1String("; isPointer: true") : QString())
                     + QLatin1String(" }"));
        }
        line(2, "}");
    }

    QTextStream &m_out;
};

bool isOurs(const QString &module)
{
    return module.startsWith(QLatin1String("Brantel."));
}

// Qt's own classes are described by Qt's qmltypes; ours are found through the meta objects.
bool isQtClass(const QMetaObject *meta)
{
    const QByteArray name(meta->className());
    return name.startsWith('Q') && !name.contains("::");
}

void collectReferenced(const QMetaObject *meta, QSet<const QMetaObject *> &seen,
                       std::vector<const QMetaObject *> &order)
{
    for (const QMetaObject *m = meta; m && !isQtClass(m); m = m->superClass()) {
        if (seen.contains(m))
            return;
        seen.insert(m);
        order.push_back(m);
        auto follow = [&](QMetaType type) {
            if (const QMetaObject *other = type.metaObject())
                collectReferenced(other, seen, order);
        };
        for (int i = m->propertyOffset(); i < m->propertyCount(); ++i)
            follow(m->property(i).metaType());
        for (int i = m->methodOffset(); i < m->methodCount(); ++i) {
            const QMetaMethod method = m->method(i);
            follow(method.returnMetaType());
            for (int k = 0; k < method.parameterCount(); ++k)
                follow(method.parameterMetaType(k));
        }
    }
}

// The screen scale is a property map: its sizes exist once it is measured.
QStringList mapKeysOf(const QMetaObject *meta)
{
    if (meta != &brantel::ScreenScale::staticMetaObject)
        return {};
    brantel::ScreenScale scale;
    scale.init(QSizeF(390, 844));
    return scale.keys();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: brantel_dump_qmltypes <output dir>\n";
        return 2;
    }
    brantel::registerAppQmlTypes();

    // Module → meta object → its exports.
    std::map<QString, std::map<const QMetaObject *, std::vector<Export>>> modules;
    for (const QQmlType &type : QQmlMetaType::qmlAllTypes()) {
        const QString module = type.module();
        if (!isOurs(module) || type.isComposite() || !type.metaObject())
            continue;
        modules[module][type.metaObject()].push_back(
            {module, type.elementName(), type.isSingleton(), type.isCreatable()});
    }

    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const auto &[module, types] : modules) {
        QSet<const QMetaObject *> seen;
        std::vector<const QMetaObject *> order;
        for (const auto &[meta, exports] : types)
            collectReferenced(meta, seen, order);

        QFile file(out.filePath(module + QLatin1String(".qmltypes")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream(stderr) << "cannot write " << file.fileName() << '\n';
            return 1;
        }
        QTextStream stream(&file);
        stream << "import QtQuick.tooling 1.2\n\nModule {\n";
        Writer writer(stream);
        for (const QMetaObject *meta : order) {
            const auto it = types.find(meta);
            writer.component(meta, it == types.end() ? std::vector<Export> {} : it->second,
                             mapKeysOf(meta));
        }
        stream << "}\n";
    }
    return 0;
}
