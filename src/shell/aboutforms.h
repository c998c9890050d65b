#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Sobre › Meridel": the maker's web site in the workstation's browser. When
// there is no browser to open it, the user is told so instead of nothing
// happening.
namespace MakerSite {

inline const QString kNoBrowser =
    QStringLiteral("Não foi possível abrir o site %1: não há navegador de internet disponível neste computador.");

void open(QWidget *parent, const QString &site);

} // namespace MakerSite

// "Sobre": the product's picture and the maker's addresses; a click on the
// picture closes it.
class TSobreForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSobreForm(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "Histórico das Versões": what each version brought, read-only.
class THistoricoForm : public QDialog
{
    Q_OBJECT
public:
    explicit THistoricoForm(QWidget *parent = nullptr);
    static QStringList lines();
    QPlainTextEdit *text() const { return m_text; }

private:
    QPlainTextEdit *m_text;
};
