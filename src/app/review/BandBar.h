#pragma once
// A run's share of time in each band of the mixture as one bar: rich, normal and lean side by
// side, each as wide as its share, in the gauge's colours; the shares in words as its tooltip
// and accessible text.

#include "RunComparison.h"

#include <QString>
#include <QWidget>

class BandBar : public QWidget
{
    Q_OBJECT

public:
    explicit BandBar(QWidget *parent = nullptr);

    // `text`: the shares in words ("rich 12.5 %, normal 70.0 %, lean 17.5 %").
    void setShares(const uego::BandShares &shares, const QString &text);
    const uego::BandShares &shares() const { return m_shares; }
    QString text() const { return m_text; }

    QSize sizeHint() const override { return {160, 14}; }
    QSize minimumSizeHint() const override { return {60, 10}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uego::BandShares m_shares;
    QString m_text;
};
