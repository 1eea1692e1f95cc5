#pragma once
// What contactbook was asked to do on its command line.

#include <QString>
#include <QStringList>

struct StartupOptions {
    QString database; // contactbook DATABASE
    QString demoFile; // contactbook --make-demo FILE --contacts N
    int demoContacts = 200;
    QString importFile;     // contactbook --import FILE.vcf DATABASE
    QString exportDatabase; // contactbook --export DATABASE FILE.vcf
    QString transferFile;   // the vCard file read or written
    bool vcard4 = false;    // --vcard-version 4.0
    QString syncDatabase;   // contactbook --sync DATABASE
    // contactbook --link-carddav URL --user NAME [--allow-http] [--allow-password-file]
    // [--sync-every MINUTES] DATABASE; the password comes on standard input.
    QString linkServer;
    QString linkUser;
    bool linkPlainHttp = false;
    bool linkPasswordFile = false;
    int linkInterval = 0;
    QString error; // a command line that cannot be followed
    QString help;  // --help: the usage, printed instead of starting
};

StartupOptions parseStartupOptions(const QStringList& arguments);
