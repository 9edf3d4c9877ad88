/*
 * Translates values both ways between QVariant and the host's variant, calling itself for the
 * items of lists and maps so that nesting carries over. Integer widths are not kept: an int 5
 * becomes a 64-bit integer and comes back as a qlonglong.
 */
#include "host/qt/channel_values.h"

#include <QVariantList>
#include <QVariantMap>

host::ChannelValue toHostValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return std::int64_t(value.toLongLong());
    case QMetaType::Double: return value.toDouble();
    case QMetaType::QString: return value.toString().toStdString();
    case QMetaType::QVariantList: {
        host::ChannelList list;
        for (const QVariant& item : value.toList()) list.push_back(toHostValue(item));
        return list;
    }
    case QMetaType::QVariantMap: {
        host::ChannelMap map;
        const QVariantMap m = value.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it) map[it.key().toStdString()] = toHostValue(it.value());
        return map;
    }
    // A type not listed, such as QByteArray or QStringList, becomes a default-made value instead
    // of an error; inside a list it still takes a place, so later items keep their index.
    default: return {};
    }
}

QVariant toQVariant(const host::ChannelValue& value) {
    struct Visitor {
        QVariant operator()(std::monostate) const { return {}; }
        QVariant operator()(bool b) const { return b; }
        // On 64-bit Linux std::int64_t is long, for which QVariant has no constructor of its own,
        // so the type is named here.
        QVariant operator()(std::int64_t i) const { return qlonglong(i); }
        QVariant operator()(double d) const { return d; }
        QVariant operator()(const std::string& s) const { return QString::fromStdString(s); }
        QVariant operator()(const host::ChannelList& l) const {
            QVariantList out;
            for (const auto& item : l) out.append(toQVariant(item));
            return out;
        }
        QVariant operator()(const host::ChannelMap& m) const {
            QVariantMap out;
            for (const auto& [k, v] : m) out.insert(QString::fromStdString(k), toQVariant(v));
            return out;
        }
    };
    return std::visit(Visitor{}, value.value);
}
