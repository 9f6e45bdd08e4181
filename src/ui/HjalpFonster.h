// The program's help window: the Swedish help topics built into the program,
// one page per help context, with back, forward and contents buttons.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace skenbrus {

// The resource that holds the topic of a help context: ":/hjalp/H00051.htm".
QString HjalpAmneResurs(int kontext);
// True when the program has a topic for the context.
bool FinnsHjalpAmne(int kontext);

class HjalpFonster : public QWidget {
    Q_OBJECT

public:
    explicit HjalpFonster(QWidget* parent = nullptr);

    // Shows the topic of the context; a context without a topic shows the
    // contents with a note that the topic is missing.
    void VisaKontext(int kontext);
    // Context of the topic shown (0, the contents, for a missing topic).
    int AktuellKontext() const;
    // Address of the topic shown in the help file beside the program:
    // "<folder of the program>/dokumentation.chm::/H00051.htm".
    QString AktuellAdress() const;

private:
    void sidaBytt(const QUrl& kalla);

    QTextBrowser* lasare_;
    QLabel* saknas_;
    QPushButton* bakat_;
    QPushButton* framat_;
    QPushButton* innehall_;
    int kontext_ = 0;
};

}  // namespace skenbrus
