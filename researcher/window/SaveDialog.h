#pragma once

#include "SaveChoice.h"

#include <QDialog>
#include <map>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// Save's one dialog: which outputs (orin-collect's list, as this build writes them), the CSV for
// Russian Excel or plain, the folder and the files' name. It renders a SaveChoice and hands the
// one chosen back; the session decides and writes.
class SaveDialog final : public QDialog
{
    Q_OBJECT

public:
    SaveDialog(const SaveChoice& choice, QWidget* parent = nullptr);

    SaveChoice choice() const;

private:
    void browse();

    std::map<QString, QCheckBox*> m_outputs;
    QRadioButton* m_excelRu = nullptr;
    QRadioButton* m_plain = nullptr;
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_baseName = nullptr;
};
