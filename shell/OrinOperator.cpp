// orin-operator: sets or clears the operator's sign-in of this installation. The password is
// read without echo (or from standard input when that is not a terminal) and stored only as a
// salted slow hash in ORINMotiv.ini beside the station.

#include "InstallationSettings.h"
#include "PasswordPrompt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "orin-operator: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orin-operator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sets or clears the operator's sign-in of the questionnaire station.\n\n"
        "  set NAME   ask for the password twice (or read one line from standard input)\n"
        "             and store NAME with a hash of the password\n"
        "  clear      remove the operator's sign-in: the station then accepts empty fields\n"
        "  show       print whether a sign-in is configured, and for which name"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(
        QStringList{QStringLiteral("s"), QStringLiteral("settings")},
        QStringLiteral("Settings file (default: ORINMotiv.ini beside this program)."),
        QStringLiteral("file"));
    parser.addOption(settingsOption);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("set, clear or show"));
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("operator name (set)"));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    InstallationSettings settings(parser.isSet(settingsOption)
                                      ? parser.value(settingsOption)
                                      : InstallationSettings::defaultPath());
    const QString command = args.value(0);
    QTextStream out(stdout);

    if (command == QLatin1String("show") && args.size() == 1) {
        const OperatorCredentials c = settings.credentials();
        if (c.isLocked())
            return fail(QStringLiteral("cannot read %1").arg(settings.path()));
        if (!c.isConfigured())
            out << "No operator sign-in is configured: the station accepts empty fields."
                << Qt::endl;
        else
            out << "Operator: " << c.name() << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("clear") && args.size() == 1) {
        if (!settings.clearCredentials())
            return fail(QStringLiteral("cannot write %1").arg(settings.path()));
        out << "Operator sign-in cleared in " << settings.path() << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("set") && args.size() == 2) {
        const QString name = args.at(1);
        if (name.trimmed().isEmpty())
            return fail(QStringLiteral("the operator name must not be empty"));
        const PasswordPrompt::Result password = PasswordPrompt::read();
        if (!password.ok)
            return fail(password.error);
        if (password.password.isEmpty())
            return fail(QStringLiteral("the password must not be empty; nothing was changed"));
        if (!settings.setCredentials(name, password.password))
            return fail(QStringLiteral("cannot write %1").arg(settings.path()));
        out << "Operator sign-in set for " << name << " in " << settings.path() << Qt::endl;
        return 0;
    }
    parser.showHelp(2);
}
