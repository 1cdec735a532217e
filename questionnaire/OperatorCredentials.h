#pragma once

#include <QString>

// The operator's sign-in as configured for the installation: a name and a password kept only as
// a salted Argon2id hash. Nothing configured means both the expected name and password are
// empty.
class OperatorCredentials
{
public:
    OperatorCredentials() = default;
    OperatorCredentials(QString name, QByteArray passwordHash);

    // Credentials that nothing matches: the settings could not be read, so the station stays
    // closed rather than open to anyone.
    static OperatorCredentials locked();

    // A fresh hash of the password (libsodium's crypto_pwhash_str), or empty on failure.
    static QByteArray hashPassword(const QString& password);

    bool isConfigured() const { return m_locked || !m_passwordHash.isEmpty() || !m_name.isEmpty(); }
    bool isLocked() const { return m_locked; }
    const QString& name() const { return m_name; }
    const QByteArray& passwordHash() const { return m_passwordHash; }

    bool matches(const QString& name, const QString& password) const;

private:
    QString m_name;
    QByteArray m_passwordHash;
    bool m_locked = false;
};
