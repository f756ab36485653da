/*
 * Connects the narcissistic number lists, the help texts, the web pages and the About box to their
 * controls. The web pages share one loop over a small table, which says for each control whether
 * it is a button or a menu entry.
 */
#include "selvane.h"

#include "about.h"
#include "desktopbrowser.h"
#include "reference/abouttexts.h"
#include "reference/fulltable.h"
#include "reference/helptexts.h"
#include "narcissistic/narcissisticcommand.h"
#include "reference/weblinks.h"
#include "websetting.h"

void Selvane::wireReferenceCommands()
{
    onClick("Command9", &velorin::narcissiquesDOrdreK);
    onClick("Command12", [this](velorin::Window& w) { velorin::tousLesNarcissiques(w, m_folders.data, m_dataFileLimit); });
    onTrigger("mnuInfo", &velorin::information);
    onClick("Principe", [this](velorin::Window& w) { velorin::principe(w, m_folders.results); });

    const struct {
        const char* name;
        velorin::WebPage page;
        bool menu;
    } links[] = {
        {"Command16", velorin::WebPage::Selvane, false},
        {"Command17", velorin::WebPage::Index, false},
        {"Command18", velorin::WebPage::SystDyn, false},
        {"mnuHtml", velorin::WebPage::Velorin, true},
    };
    for (const auto& link : links) {
        // The page is copied into the lambda, because the table and the loop variable are gone by
        // the time of a click.
        const auto open = [page = link.page](velorin::Window& w) {
            DesktopBrowser browser;
            velorin::ouvrirPage(w, browser, webBaseSetting(), page);
        };
        if (link.menu)
            onTrigger(link.name, open);
        else
            onClick(link.name, open);
    }

    onTrigger("mnuApropos", [this](velorin::Window&) {
        // The box is made at the first use and kept for the next ones; its texts are set again at
        // each opening.
        if (!m_about) {
            // The box's own boxes belong to it, so that they come on top of it.
            m_about = new About(
                [this](QWidget* owner, velorin::WebPage page) {
                    // A port made for this one call, with the box as owner but the main window's
                    // own fields and pane.
                    WindowPort port(owner, m_entier, m_ordrek, m_elem, m_pane);
                    DesktopBrowser browser;
                    velorin::ouvrirPage(port, browser, webBaseSetting(), page);
                },
                this);
        }
        m_about->Application(velorin::kAboutApplication);
        m_about->Heading(velorin::kAboutHeading);
        m_about->Copyright(velorin::kAboutAuthorship);
        m_about->Display();
    });
}
