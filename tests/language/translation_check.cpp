// SPDX-License-Identifier: GPL-3.0-or-later
// kestrum-translation-check <lupdate> <file.ts> <source list> [lupdate options...]: brings a
// copy of the .ts file up to date with the sources, as `update_translations` would, and
// fails, listing each one, when a text the sources mark has no finished translation, when a
// translation is of a text the sources no longer hold, or when a translation lacks a %1, %2...
// of its source. The .ts file itself is left alone.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <optional>
#include <vector>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty for a finished one
};

QTextStream& Out() {
    static QTextStream out(stderr);
    return out;
}

QString ElementText(QXmlStreamReader& xml) {
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

std::optional<std::vector<Message>> ReadMessages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == u"message") {
            messages.push_back({context, {}, {}, {}});
        } else if (name == u"name") {
            context = ElementText(xml);
        } else if (name == u"source" && !messages.empty()) {
            messages.back().source = ElementText(xml);
        } else if (name == u"translation" && !messages.empty()) {
            messages.back().type = xml.attributes().value(QStringLiteral("type")).toString();
            messages.back().translation = ElementText(xml);
        }
    }
    if (xml.hasError()) return std::nullopt;
    return messages;
}

QSet<QString> Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// What is wrong with a message, or an empty text.
QString Trouble(const Message& message) {
    if (message.type == u"vanished" || message.type == u"obsolete")
        return QStringLiteral("no longer in the sources");
    if (message.type == u"unfinished" || message.translation.isEmpty())
        return QStringLiteral("not translated (or unfinished)");
    if (Placeholders(message.source) != Placeholders(message.translation))
        return QStringLiteral("the translation's %1, %2... differ from the source's");
    return {};
}

QString Shown(const QString& text) {
    QString shown = text;
    shown.replace(u'\n', QStringLiteral("\\n"));
    return u'"' + shown + u'"';
}

bool UpdateCopy(const QString& lupdate, const QString& sourceList, const QStringList& options,
                const QString& copy) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(lupdate, QStringList{u'@' + sourceList} + options + QStringList{"-ts", copy});
    if (!process.waitForFinished(120'000) || process.exitCode() != 0) {
        Out() << "lupdate failed:\n" << process.readAll() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        Out() << "usage: kestrum-translation-check <lupdate> <file.ts> <source list> "
                 "[lupdate options...]\n";
        return 2;
    }
    const QString& tsFile = args[2];
    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(tsFile).fileName());
    if (!folder.isValid() || !QFile::copy(tsFile, copy)) {
        Out() << "cannot copy " << tsFile << '\n';
        return 2;
    }
    // Without -no-obsolete: a translation whose text left the sources shows as vanished.
    QStringList options = args.mid(4);
    options.removeAll(QStringLiteral("-no-obsolete"));
    if (!UpdateCopy(args[1], args[3], options, copy)) return 2;
    const std::optional<std::vector<Message>> messages = ReadMessages(copy);
    if (!messages) {
        Out() << "cannot read " << copy << '\n';
        return 2;
    }
    int troubles = 0;
    for (const Message& message : *messages) {
        const QString trouble = Trouble(message);
        if (trouble.isEmpty()) continue;
        if (troubles++ == 0) {
            Out() << tsFile << " is not finished. Bring it up to date with the sources:\n"
                  << "    cmake --build <build folder> --target update_translations\n"
                  << "then translate each text below in it (Qt Linguist, or an editor: fill in "
                     "<translation> and drop type=\"unfinished\"):\n\n";
        }
        Out() << "  [" << message.context << "] " << trouble << ":\n    " << Shown(message.source)
              << '\n';
    }
    if (troubles > 0) {
        Out() << '\n' << troubles << " text(s) to see to.\n";
        return 1;
    }
    QTextStream(stdout) << messages->size() << " texts, all translated: " << tsFile << '\n';
    return 0;
}
