#include "commands.h"
#include "invariantscommand.h"

#include <algorithm>
#include <array>

namespace velorin::cli {
namespace {

// Arguments and options shared by several commands.
constexpr HelpItem kPower{"K",
                          "la puissance k, lue comme le champ « Puissance k: » de la fenêtre : un nombre\n"
                          "(3, 03, 3.0) arrondi à l'entier le plus proche (une moitié à l'entier pair),\n"
                          "au plus 34338"};
constexpr HelpItem kNumber{"P", "le nombre p : des chiffres de 0 à 9, au plus 32767, jamais vide"};
constexpr HelpItem kText{"P", "n'importe quel texte non vide d'au plus 32767 caractères, compté caractère par\n"
                              "caractère, comme le champ « Nombre p initial choisi: »"};
constexpr HelpItem kThreads{"--threads", "le nombre de fils de calcul, un entier positif (par défaut : le nombre de\n"
                                         "cœurs de la machine)"};

constexpr std::array kPowerAndNumber{kPower, kNumber};
constexpr std::array kItineraryArguments{
    kPower, HelpItem{"P", "le point de départ : des chiffres de 0 à 9, au plus 32767, jamais vide"},
    HelpItem{"N", "le nombre d'itérés : 100 (par défaut) ou 50"}};
constexpr std::array kPowerOnly{kPower};
constexpr std::array kTextOnly{kText};
constexpr std::array kOrders{HelpItem{"ORDRES", "un ordre K ou un intervalle A-B (A au plus B), de 1 à 60 : 3, 1-39"}};
constexpr std::array kCensusPower{
    HelpItem{"K", "la puissance, de 1 à 38 (jusque-là, les sommes exactes tiennent sur 128 bits),\n"
                  "lue comme le champ « Puissance k: » de la fenêtre"}};
constexpr std::array kStepsOptions{
    HelpItem{kStepsOption, "le nombre d'étapes au plus, de 1 à 10000000 (1000000 par défaut)"}};
constexpr std::array kThreadsOptions{kThreads};

constexpr std::string_view kCensusDetails =
    "Écrit tous les cycles de T_K sur les entiers positifs, un par ligne : ses membres (des nombres,\n"
    "les valeurs de T_K) à partir du plus petit, dans l'ordre de l'itération, séparés par « , » ;\n"
    "les cycles triés par leur plus petit membre. K = 3 donne 9 lignes, de « 1 » à « 919, 1459 ».\n"
    "\n"
    "Pourquoi le recensement est complet. Soit D le plus grand nombre de chiffres d tel que\n"
    "d·9^K ≥ 10^(d-1) : un nombre de plus de D chiffres a une image plus petite que lui, donc tout\n"
    "cycle de T_K est sous 10^D. Chaque membre d'un cycle est l'image d'un autre membre, donc T_K\n"
    "d'un multiensemble d'au plus D chiffres ; et chaque image a de nouveau au plus D chiffres. T_K\n"
    "est ainsi une application des C(D + 9, 9) multiensembles de D chiffres (des zéros complétant\n"
    "les places) dans eux-mêmes, et ses cycles sont exactement ceux de T_K. Le recensement suit\n"
    "cette application depuis chaque multiensemble (sauf celui des D zéros, dont l'image 0 n'est pas\n"
    "positive) et garde chaque cycle une fois : il les trouve donc tous, et chaque nombre est exact,\n"
    "quelle que soit sa longueur.\n"
    "\n"
    "Un recensement de plus d'une seconde affiche une barre de progression sur la sortie d'erreur\n"
    "quand c'est un terminal.";

constexpr std::string_view kNarcissisticDetails =
    "Écrit tous les nombres narcissiques parfaits des ordres donnés, un par ligne, par ordre puis par\n"
    "valeur. Un nombre narcissique parfait d'ordre k a k chiffres et vaut la somme des puissances\n"
    "k-ièmes de ses chiffres (153 = 1 + 125 + 27). L'ordre 1 donne 0 à 9, comme la table de la\n"
    "fenêtre. Les nombres sont trouvés par la recherche complète du programme, jamais lus dans les\n"
    "fichiers de données.\n"
    "\n"
    "Pourquoi 60 : un nombre de n chiffres vaut au moins 10^(n-1), et la somme des puissances n-ièmes\n"
    "de ses chiffres au plus n·9^n. Dès n = 61, n·9^n < 10^(n-1) : un nombre de 61 chiffres ou plus\n"
    "est plus grand que la somme des puissances de ses chiffres, aucun ne peut être narcissique.";

constexpr std::array kCommands{
    Command{"tk", "T_K(P), comme « Transformé de p »",
            "Écrit T_K(P), la somme des puissances K-ièmes des chiffres de P, comme le bouton « Transformé\n"
            "de p » de la fenêtre : T_3(27) = 2·2·2 + 7·7·7 = 351. Pour K ≤ 0, la ligne est vide.",
            kPowerAndNumber, 2, {}, &runTk},
    Command{"itinerary", "l'itinéraire de P : 100 ou 50 itérés et leur maximum",
            "Écrit le texte de la boîte « 100  itérés  de: » (N = 100) ou « 50  itérés de: » (N = 50) de la\n"
            "fenêtre pour le point de départ P : la valeur maximale atteinte, puis les itérés T_K(P),\n"
            "T_K(T_K(P)), … jusqu'au N-ième, ou jusqu'à un point fixe ou au retour à P s'ils viennent avant.",
            kItineraryArguments, 2, {}, &runItinerary},
    Command{"listing", "les 1000 premiers itérés de P, un par ligne",
            "Écrit les 1000 premiers itérés de P par T_K, T_K(P) le premier, un par ligne : ceux que le\n"
            "bouton « Itération de p (1000) » de la fenêtre met sur une seule ligne. P n'en fait pas partie.",
            kPowerAndNumber, 2, {}, &runListing},
    Command{"cycle", "le cycle où entre l'itération de P",
            "Itère T_K depuis P jusqu'à la première valeur déjà rencontrée, puis écrit la fiche du cycle\n"
            "telle que la recherche de 1 000 000 d'itérations de la fenêtre la construit : la puissance, P,\n"
            "l'ordre du cycle, ses membres à partir du premier itéré qui s'y trouve, ses points extrêmes et\n"
            "le nombre de chiffres du plus grand. Aucun fichier n'est écrit. Quand aucune valeur ne se\n"
            "répète en N étapes : « N étapes insuffisantes pour conclure! » sur la sortie d'erreur, et le\n"
            "code de sortie 1.",
            kPowerAndNumber, 2, kStepsOptions, &runCycle},
    Command{"fixed", "les points fixes de T_K, comme « Recherche des POINTS FIXES »",
            "Écrit un par ligne les points fixes de T_K que la recherche de la fenêtre (« Recherche des\n"
            "POINTS FIXES ») met dans la fenêtre d'édition, dans l'ordre où elle les trouve, doublons\n"
            "compris ; pour K = 1, les nombres de 1 à 9 ; pour les puissances sans point fixe (2, 12, 13, 15,\n"
            "18, 22, 26, 28, 30, 36), la ligne « Pas de point fixe ». Comme dans la fenêtre, la liste est\n"
            "complète de K = 3 à 11, le point fixe 1 mis à part ; au-delà de 12, seuls les candidats de 2 à\n"
            "12 chiffres complétés par des 9 sont examinés.",
            kPowerOnly, 1, {}, &runFixed},
    Command{"digits", "le nombre de chiffres de P et de chacun des chiffres",
            "Écrit le texte de la boîte « Nombre de chiffres de p » de la fenêtre : le nombre de caractères\n"
            "de P, puis combien de fois P contient chacun des chiffres 9, 8, …, 1, 0. Pour un P de 40\n"
            "caractères dont au moins sept 9, une dernière ligne donne le texte de la seconde boîte.",
            kTextOnly, 1, {}, &runDigits},
    Command{"silhouette", "la silhouette de P",
            "Écrit le texte de la boîte « Silhouette de p » de la fenêtre : la définition de la silhouette,\n"
            "puis Sil(P), les nombres de 9, de 8, … et de 1 de P (les zéros et les autres caractères ne\n"
            "comptent pas).",
            kTextOnly, 1, {}, &runSilhouette},
    Command{"narcissistic", "les nombres narcissiques parfaits des ordres donnés (de 1 à 60)", kNarcissisticDetails,
            kOrders, 1, kThreadsOptions, &runNarcissistic},
    Command{"census", "tous les cycles de T_K sur les entiers positifs (K de 1 à 38)", kCensusDetails,
            kCensusPower, 1, kThreadsOptions, &runCensus},
    Command{"invariants", kInvariantsSummary, kInvariantsDetails, kInvariantsArguments, 1, kInvariantsOptions, &runInvariants},
};

// The column where the help of an item starts.
constexpr std::size_t kItemColumn = 16;

// "  name" padded to the column, then the help, its later lines indented to the column.
std::string itemLines(std::string_view name, std::string_view help)
{
    std::string text = "  " + std::string(name);
    text += std::string(text.size() < kItemColumn ? kItemColumn - text.size() : 1, ' ');
    for (const char c : help) {
        text += c;
        if (c == '\n')
            text += std::string(kItemColumn, ' ');
    }
    return text + "\n";
}

} // namespace

std::span<const Command> commandTable()
{
    return kCommands;
}

const Command* findCommand(std::string_view name)
{
    const auto found = std::find_if(kCommands.begin(), kCommands.end(), [&](const Command& c) { return c.name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::string synopsis(const Command& command)
{
    std::string text(command.name);
    for (std::size_t i = 0; i < command.arguments.size(); ++i) {
        const std::string name(command.arguments[i].name);
        text += " " + (i < command.required ? name : "[" + name + "]");
    }
    for (const HelpItem& option : command.options)
        text += " [" + std::string(option.name) + " N]";
    return text;
}

std::string programHelp()
{
    std::string text = "velorin-cli : les transformations selvanes T_k en ligne de commande. T_k(p) est la somme\n"
                       "des puissances k-ièmes des chiffres décimaux de p : T_3(27) = 2·2·2 + 7·7·7 = 351.\n"
                       "\n"
                       "Usage : velorin-cli COMMANDE ARGUMENTS [OPTIONS]\n"
                       "\n"
                       "Commandes :\n";
    std::size_t width = 0;
    for (const Command& command : kCommands)
        width = std::max(width, synopsis(command).size());
    for (const Command& command : kCommands) {
        const std::string line = synopsis(command);
        text += "  " + line + std::string(width + 2 - line.size(), ' ') + std::string(command.summary) + "\n";
    }
    text += "\n"
            "Options :\n";
    text += itemLines("--help", "cette aide ; velorin-cli COMMANDE --help : l'aide d'une commande");
    text += itemLines("--version", "la version");
    text += itemLines("--", "la fin des options : les mots qui suivent sont des arguments");
    text += "\n"
            "Arguments :\n";
    text += itemLines(kPower.name, kPower.help);
    text += itemLines(kNumber.name, kNumber.help);
    text += itemLines("N", "un entier décimal positif");
    text += "Un argument qui commence par « - » suivi d'un chiffre est un nombre, pas une option.\n"
            "\n"
            "Les résultats vont sur la sortie standard, en UTF-8, un élément par ligne ; les messages, en\n"
            "français, sur la sortie d'erreur. Code de sortie : 0 en cas de succès ; 1 quand le calcul\n"
            "s'achève sans résultat (une recherche de cycle qui atteint sa limite) ou que la sortie standard\n"
            "ne peut pas être écrite ; 2 pour une ligne de commande ou un argument incorrects, et rien\n"
            "n'est alors écrit sur la sortie standard.";
    return text;
}

std::string commandHelp(const Command& command)
{
    std::string text = "Usage : velorin-cli " + synopsis(command) + "\n\n" + std::string(command.details) + "\n\n";
    text += "Arguments :\n";
    for (const HelpItem& argument : command.arguments)
        text += itemLines(argument.name, argument.help);
    if (!command.options.empty()) {
        text += "\nOptions :\n";
        for (const HelpItem& option : command.options)
            text += itemLines(std::string(option.name) + " N", option.help);
    }
    text.pop_back(); // the last LF: the help is written as one text and a line end
    return text;
}

} // namespace velorin::cli
