// The commands of velorin-cli, their help texts and the columns of their data formats.

#include "commands.h"
#include "invariantscommand.h"

#include <algorithm>
#include <array>
#include <string>

#include "census/census.h"

#include "census/census.h"

namespace velorin::cli {
namespace {

// Arguments and options shared by several commands.
constexpr HelpItem kPower{"K",
                          "la puissance k, lue comme le champ « Puissance k: » de la fenêtre : un nombre\n"
                          "(3, 03, 3.0) arrondi à l'entier le plus proche (une moitié à l'entier pair),\n"
                          "au plus 34338"};
// Its help promises "-", so an entry that uses it must give P's index as its inputArgument, as tk,
// listing and cycle do.
constexpr HelpItem kNumber{"P", "le nombre p : des chiffres de 0 à 9, au plus 32767, jamais vide ; « - » : les\n"
                                "valeurs de P lues sur l'entrée standard, une par ligne"};
constexpr HelpItem kText{"P", "n'importe quel texte non vide d'au plus 32767 caractères, compté caractère par\n"
                              "caractère, comme le champ « Nombre p initial choisi: » ; « - » : les valeurs de P\n"
                              "lues sur l'entrée standard, une par ligne"};

// K comes first, so P has index 1, the inputArgument of the three commands that share this array.
// In another order "-" would be looked for in the place of K.
constexpr std::array kPowerAndNumber{kPower, kNumber};
// N comes last since only the first `required` arguments are compulsory: with 2, a line may stop
// after P.
constexpr std::array kItineraryArguments{
    kPower, HelpItem{"P", "le point de départ : des chiffres de 0 à 9, au plus 32767, jamais vide ; « - » : les\n"
                          "valeurs de P lues sur l'entrée standard, une par ligne"},
    HelpItem{"N", "le nombre d'itérés : 100 (par défaut) ou 50"}};
constexpr std::array kPowerOnly{kPower};
constexpr std::array kTextOnly{kText};
constexpr std::array kOrders{HelpItem{"ORDRES", "un ordre K ou un intervalle A-B (A au plus B), de 1 à 60 : 3, 1-39"}};
// splitCommandLine refuses an option that is neither common nor in the command's own list, so a
// run function that reads a new option needs it added here too.
constexpr std::array kStepsOptions{OptionId::Steps, OptionId::Members};
constexpr std::array kThreadsOptions{OptionId::Threads};
constexpr std::array kCensusOptions{OptionId::Threads, OptionId::Memory};

// The census argument names its bound, which lives with the census.
static_assert(kMaxCensusPower == 70, "the census's help says why 70");
// Must remain a named object defined above kCensusPower: the HelpItem there keeps only a
// string_view, and a temporary string would leave it dangling.
const std::string kCensusPowerHelp = "la puissance, de 1 à " + std::to_string(kMaxCensusPower)
                                   + " (à K = 70 déjà, chaque passe parcourt 1,8·10^11 multiensembles), lue comme le champ « Puissance k: » de la fenêtre, ou un intervalle A-B (A au plus B) "
                                     "de puissances dans ces limites : une ligne de résultats pour chaque k, dans l'ordre";
// Not constexpr, because the string it views is built when the program starts. Within one source
// file such objects are initialised in the order of their definition, so the string is ready
// first; code that runs during the static initialisation of another source file has no such
// guarantee.
const std::array kCensusPower{HelpItem{"K", kCensusPowerHelp}};

// The columns of the data formats. The same name means the same thing in every command.
constexpr Column kK{"k", ColumnKind::Count, "la puissance k : K arrondi à l'entier le plus proche"};
// The kind Number is for values of any length: json writes them as strings of digits, while a
// Count such as k becomes a JSON number.
constexpr Column kP{"p", ColumnKind::Number, "P tel qu'il est donné"};
constexpr Column kLargestDigits{"largest_digits", ColumnKind::Count, "le nombre de chiffres du plus grand membre"};
constexpr Column kMembers{"members", ColumnKind::NumberList, "les membres du cycle, dans l'ordre de l'itération"};
constexpr Column kSmallest{"smallest", ColumnKind::Number, "le plus petit membre"};
constexpr Column kLargest{"largest", ColumnKind::Number, "le plus grand membre"};
constexpr Column kOrder{"order", ColumnKind::Count, "l'ordre du cycle : le nombre de ses membres"};

// The order matters in this and the following arrays: a run adds its values in the order of its
// columns, so moving a column means moving its value in the run function as well.
constexpr std::array kTkColumns{kK, kP, Column{"image", ColumnKind::Number, "T_K(P) ; vide pour K ≤ 0"}};
constexpr std::array kItineraryColumns{
    kK, kP,
    Column{"iterates", ColumnKind::NumberList,
           "les itérés que le texte liste : T_K(P) le premier, jusqu'au N-ième, au point fixe (une fois) ou au "
           "retour à P ; P seul quand il est fixe"},
    Column{"largest", ColumnKind::Number, "la valeur maximale atteinte"}};
// One row for each iterate, with k and p repeated. step starts at 1 because P itself is not
// listed: for K = 3 and P = 3, step 1 is 27 and step 2 is 351.
constexpr std::array kListingColumns{
    kK, kP, Column{"step", ColumnKind::Count, "le rang de l'itéré, de 1 à 1000"},
    Column{"iterate", ColumnKind::Number, "l'itéré T_K^step(P)"},
    Column{"digits", ColumnKind::Count, "son nombre de chiffres"}};
// For K = 3 and P = 3 the iterates are 27, 351, 153, 153: steps_to_cycle is 3, order is 1 and
// members is 153 alone. From P = 153, steps_to_cycle is 0. The driver leaves out the column by its
// name "members" for --members none, so the two must change together.
constexpr std::array kCycleColumns{
    kK, kP,
    Column{"steps_to_cycle", ColumnKind::Count,
           "le nombre d'étapes pour atteindre le cycle : le plus petit i ≥ 0 tel que T_K^i(P) est un membre du cycle (0 "
           "quand P en est un)"},
    Column{"order", ColumnKind::Count, "l'ordre du cycle : le nombre de ses membres"},
    Column{"members", ColumnKind::NumberList,
           "les membres du cycle dans l'ordre de la fiche : à partir du premier itéré qui s'y trouve (omis avec "
           "--members none)"},
    kSmallest, kLargest, kLargestDigits};
constexpr std::array kFixedColumns{
    kK, Column{"fixed_points", ColumnKind::NumberList,
               "les points fixes dans l'ordre de la fenêtre, doublons compris ; vide quand il n'y en a pas"}};
// p is Text and not the shared kP, since P may hold any character here. digits counts them all but
// the ten counts see only 0 to 9, so they may add up to less: "a1" has digits 2 and count_1 1.
// silhouette uses the same columns, count_0 included, though its text leaves the zeros out.
constexpr std::array kDigitsColumns{
    Column{"p", ColumnKind::Text, "P tel qu'il est donné"},
    Column{"digits", ColumnKind::Count, "le nombre de caractères de P"},
    Column{"count_9", ColumnKind::Count, "le nombre de 9 de P"},
    Column{"count_8", ColumnKind::Count, "de 8"},
    Column{"count_7", ColumnKind::Count, "de 7"},
    Column{"count_6", ColumnKind::Count, "de 6"},
    Column{"count_5", ColumnKind::Count, "de 5"},
    Column{"count_4", ColumnKind::Count, "de 4"},
    Column{"count_3", ColumnKind::Count, "de 3"},
    Column{"count_2", ColumnKind::Count, "de 2"},
    Column{"count_1", ColumnKind::Count, "de 1"},
    Column{"count_0", ColumnKind::Count, "de 0"}};
constexpr std::array kNarcissisticColumns{
    Column{"order", ColumnKind::Count, "l'ordre : le nombre de chiffres du nombre"},
    Column{"number", ColumnKind::Number, "le nombre narcissique parfait"}};
// Here members starts at the smallest, whereas cycle starts at the first iterate that belongs to
// the cycle. For K = 3, P = 199 goes to 1459 first, so cycle gives 1459, 919; the census gives the
// same cycle as 919, 1459.
constexpr std::array kCensusColumns{
    kK, kOrder, Column{"members", ColumnKind::NumberList, "les membres du cycle à partir du plus petit, dans l'ordre de l'itération"},
    kSmallest, kLargest, kLargestDigits};

// Both spellings are needed because findCommand compares the bytes of a name. The element type is
// written out: deduced from the literals it would be const char*, and Command::aliases needs a
// span of string_view.
constexpr std::array<std::string_view, 2> kItineraryAliases{"itineraire", "itinéraire"};
constexpr std::array<std::string_view, 1> kListingAliases{"liste"};
constexpr std::array<std::string_view, 1> kFixedAliases{"points-fixes"};
constexpr std::array<std::string_view, 1> kDigitsAliases{"chiffres"};
constexpr std::array<std::string_view, 1> kNarcissisticAliases{"narcissiques"};
constexpr std::array<std::string_view, 1> kCensusAliases{"recensement"};

// The bound D worked out for K = 3: d = 4 passes (4·729 = 2916 ≥ 1000) and d = 5 fails (3645 <
// 10000), so D = 4 and there are C(13, 9) = 715 multisets. For K = 38, D is 38 and the C(47, 9)
// marks, about 1.36·10^9 bits, make the 170 MB of the text.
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
    "Sa table de marques tient un bit par multiensemble : 170 Mo pour K = 38, 7,1 Go pour K = 60.\n"
    "Quand elle dépasse la mémoire permise, elle est prise par tranches de rangs, une passe sur\n"
    "tous les multiensembles chacune (64 au plus) ; le résultat est le même.\n"
    "\n"
    "Un recensement de plus d'une seconde affiche une barre de progression sur la sortie d'erreur\n"
    "quand c'est un terminal.\n"
    "\n"
    "Pour un intervalle A-B, le format text écrit « T_k : » avant les cycles de chaque k ; json et tsv\n"
    "donnent k dans chaque ligne : velorin-cli census 1-10 --format tsv est la table qu'un outil de\n"
    "tracé lit directement.";

// The limit in numbers: 60·9^60 is about 1.08·10^59, above 10^59, but 61·9^61 is about 9.87·10^59,
// below 10^60. It stays so for larger n, because one more digit multiplies the left side by
// 9(n+1)/n, less than 10 once n is over 9, and the right side by 10.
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

constexpr std::array<std::string_view, 1> kFoldersAliases{"dossiers"};
constexpr std::array kFoldersColumns{
    Column{"data_folder", ColumnKind::Text, "le dossier des fichiers de données (vide : introuvable)"},
    Column{"results_folder", ColumnKind::Text, "le dossier des fichiers de résultats (vide : introuvable)"},
};
constexpr std::string_view kFoldersDetails =
    "Écrit le dossier d'où la fenêtre lit ses fichiers de données (« données : ») et celui où elle\n"
    "ajoute ses résultats, selvane.txt, cycle.txt et pfixe.txt (« résultats : »). C'est le dossier\n"
    "du programme quand il contient les fichiers de données et qu'on peut y écrire ; sinon les\n"
    "données sont lues dans ../share/velorin à côté du dossier du programme et les résultats vont\n"
    "dans $XDG_DATA_HOME/Velorin (~/.local/share/Velorin quand XDG_DATA_HOME n'est pas défini).\n"
    "Ce dernier dossier est créé s'il manque, lisible par vous seul (droits 0700), comme au premier\n"
    "résultat de la fenêtre.";

// The one table behind commandTable() and findCommand(). It is built at the first call and lives
// until the program ends, so the Command pointers taken from it stay valid. Its entries own no
// text or list: what their views and spans refer to must have static storage too.
std::span<const Command> commands()
{
    // Static and declared before the table, whose census entry keeps only a view of it: an
    // ordinary local string would be gone once the first call returns.
    static const std::string kCensusSummary =
        "tous les cycles de T_K sur les entiers positifs (K de 1 à " + std::to_string(kMaxCensusPower) + ")";
    // The fields go by position, and the two numbers are easily confused: tk has 2 compulsory
    // arguments, and its "-" is looked for at index 1, counted from 0. An entry whose
    // inputArgument is not -1 must accept "1" as that argument, since the driver first tries the
    // line with that value before it reads any input.
    static const std::array kCommands{
    Command{"tk", {}, "T_K(P), comme « Transformé de p »",
            "Écrit T_K(P), la somme des puissances K-ièmes des chiffres de P, comme le bouton « Transformé\n"
            "de p » de la fenêtre : T_3(27) = 2·2·2 + 7·7·7 = 351. Pour K ≤ 0, la ligne est vide.",
            kPowerAndNumber, 2, {}, kTkColumns, 1, &runTk},
    Command{"itinerary", kItineraryAliases, "l'itinéraire de P : 100 ou 50 itérés et leur maximum",
            "Écrit le texte de la boîte « 100  itérés  de: » (N = 100) ou « 50  itérés de: » (N = 50) de la\n"
            "fenêtre pour le point de départ P : la valeur maximale atteinte, puis les itérés T_K(P),\n"
            "T_K(T_K(P)), … jusqu'au N-ième, ou jusqu'à un point fixe ou au retour à P s'ils viennent avant.",
            kItineraryArguments, 2, {}, kItineraryColumns, 1, &runItinerary},
    Command{"listing", kListingAliases, "les 1000 premiers itérés de P, un par ligne",
            "Écrit les 1000 premiers itérés de P par T_K, T_K(P) le premier, un par ligne : ceux que le\n"
            "bouton « Itération de p (1000) » de la fenêtre met sur une seule ligne. P n'en fait pas partie.",
            kPowerAndNumber, 2, {}, kListingColumns, 1, &runListing},
    Command{"cycle", {}, "le cycle où entre l'itération de P",
            "Itère T_K depuis P jusqu'à la première valeur déjà rencontrée, puis écrit la fiche du cycle\n"
            "telle que la recherche de 1 000 000 d'itérations de la fenêtre la construit : la puissance, P,\n"
            "l'ordre du cycle, ses membres à partir du premier itéré qui s'y trouve, ses points extrêmes et\n"
            "le nombre de chiffres du plus grand. Aucun fichier n'est écrit. Quand aucune valeur ne se\n"
            "répète en N étapes : « N étapes insuffisantes pour conclure! » sur la sortie d'erreur, et le\n"
            "code de sortie 1.\n"
            "\n"
            "Les formats json et tsv disent aussi en combien d'étapes P atteint son cycle (steps_to_cycle) ;\n"
            "avec --members none, un cycle de dizaines de milliers de membres se résume en une ligne courte.",
            kPowerAndNumber, 2, kStepsOptions, kCycleColumns, 1, &runCycle},
    Command{"fixed", kFixedAliases, "les points fixes de T_K, comme « Recherche des POINTS FIXES »",
            "Écrit un par ligne les points fixes de T_K que la recherche de la fenêtre (« Recherche des\n"
            "POINTS FIXES ») met dans la fenêtre d'édition, dans l'ordre où elle les trouve, doublons\n"
            "compris ; pour K = 1, les nombres de 1 à 9 ; pour les puissances sans point fixe (2, 12, 13, 15,\n"
            "18, 22, 26, 28, 30, 36), la ligne « Pas de point fixe ». Comme dans la fenêtre, la liste est\n"
            "complète de K = 3 à 11, le point fixe 1 mis à part ; au-delà de 12, seuls les candidats de 2 à\n"
            "12 chiffres complétés par des 9 sont examinés.",
            kPowerOnly, 1, kThreadsOptions, kFixedColumns, -1, &runFixed},
    Command{"digits", kDigitsAliases, "le nombre de chiffres de P et de chacun des chiffres",
            "Écrit le texte de la boîte « Nombre de chiffres de p » de la fenêtre : le nombre de caractères\n"
            "de P, puis combien de fois P contient chacun des chiffres 9, 8, …, 1, 0. Pour un P de 40\n"
            "caractères dont au moins sept 9, une dernière ligne donne le texte de la seconde boîte.",
            kTextOnly, 1, {}, kDigitsColumns, 0, &runDigits},
    Command{"silhouette", {}, "la silhouette de P",
            "Écrit le texte de la boîte « Silhouette de p » de la fenêtre : la définition de la silhouette,\n"
            "puis Sil(P), les nombres de 9, de 8, … et de 1 de P (les zéros et les autres caractères ne\n"
            "comptent pas). Les formats json et tsv donnent les mêmes colonnes que digits.",
            kTextOnly, 1, {}, kDigitsColumns, 0, &runSilhouette},
    Command{"narcissistic", kNarcissisticAliases, "les nombres narcissiques parfaits des ordres donnés (de 1 à 60)",
            kNarcissisticDetails, kOrders, 1, kThreadsOptions, kNarcissisticColumns, -1, &runNarcissistic},
    Command{"census", kCensusAliases, kCensusSummary, kCensusDetails,
            kCensusPower, 1, kCensusOptions, kCensusColumns, -1, &runCensus},
    Command{"invariants", {}, kInvariantsSummary, kInvariantsDetails, kInvariantsArguments, 1, kInvariantsOptions,
            kInvariantsColumns, -1, &runInvariants},
    Command{"folders", kFoldersAliases, "les dossiers des fichiers de données et des fichiers de résultats",
            kFoldersDetails, {}, 0, {}, kFoldersColumns, -1, &runFolders},
    };
    return kCommands;
}

constexpr std::array kCommonArguments{kPower, kNumber, HelpItem{"N", "un entier décimal positif"}};

// Adjacent literals are joined as they stand, so each piece but the last ends with its own blank.
// The text has no line breaks of its own, unlike the details of the commands.
constexpr std::string_view kProgramLead =
    "velorin-cli : les transformations selvanes T_k en ligne de commande. T_k(p) est la somme des puissances "
    "k-ièmes des chiffres décimaux de p : T_3(27) = 2·2·2 + 7·7·7 = 351.";

// These texts state what the driver does and must follow it: the exit codes are those of
// runCommand and runOnInput, and the single tsv header for many values goes with the one Results
// that serves the whole input. In the example, 2 to 100 is 99 values, hence 99 lines.
constexpr std::array kProgramSections{
    HelpSection{"Formats",
                "Les résultats vont sur la sortie standard, en UTF-8, un élément par ligne ; les messages, en français, "
                "sur la sortie d'erreur. Avec --format json, chaque résultat est un objet JSON sur une ligne (JSON "
                "Lines) : les nombres de toute longueur (p, les itérés, les membres, les valeurs de T_k) sont des "
                "chaînes de chiffres, les comptes (k, les étapes, les ordres) des nombres JSON. Avec --format tsv, une "
                "ligne d'en-tête nomme les colonnes, puis chaque résultat tient sur une ligne, les colonnes séparées "
                "par une tabulation ; une liste (les membres d'un cycle) tient dans une colonne, ses nombres séparés "
                "par « , ». Les colonnes de chaque commande sont dans son aide : velorin-cli help COMMANDE."},
    HelpSection{"Entrée standard",
                "« - » à la place de P lit les valeurs de P sur l'entrée standard, une par ligne (les lignes vides "
                "sont sautées, les fins de ligne CR LF acceptées), et donne le résultat de chacune dans l'ordre : "
                "seq 2 100 | velorin-cli cycle 3 - --format tsv donne 99 lignes sous un seul en-tête. Une ligne "
                "refusée a son message sur la sortie d'erreur, avec son numéro, et les autres suivent ; le code de "
                "sortie est alors 2."},
    HelpSection{"Progression",
                "Un calcul qui peut durer (census, narcissistic, fixed, cycle avec un grand --steps) affiche au bout "
                "d'une seconde une barre de progression sur la sortie d'erreur quand c'est un terminal : le "
                "pourcentage, le temps écoulé et une estimation du temps restant. Elle est effacée à la fin."},
    HelpSection{"Code de sortie",
                "0 en cas de succès ; 1 quand le calcul s'achève sans résultat (une recherche de cycle qui atteint sa "
                "limite) ou que le résultat ne peut pas être écrit ; 2 pour une ligne de commande ou un argument "
                "incorrects, et rien n'est alors écrit sur la sortie standard, ou quand une des valeurs lues sur "
                "l'entrée standard a été refusée."},
};

} // namespace

std::string_view programLead()
{
    return kProgramLead;
}

std::span<const HelpItem> commonArguments()
{
    return kCommonArguments;
}

std::span<const HelpSection> programSections()
{
    return kProgramSections;
}

std::span<const Command> commandTable()
{
    return commands();
}

// An exact comparison: no abbreviation, no change of case. Names and aliases share one space and
// the first entry that matches wins, so a new alias must not repeat a word already in the table.
// nullptr means that no command has this name.
const Command* findCommand(std::string_view name)
{
    for (const Command& command : commands()) {
        if (command.name == name || std::find(command.aliases.begin(), command.aliases.end(), name) != command.aliases.end())
            return &command;
    }
    return nullptr;
}

// Arguments from index `required` on are put in brackets: itinerary, with 2 required out of 3,
// gives "itinerary K P [N]". A command without arguments gives its name alone.
std::string synopsis(const Command& command)
{
    std::string text(command.name);
    for (std::size_t i = 0; i < command.arguments.size(); ++i) {
        const std::string name(command.arguments[i].name);
        text += " " + (i < command.required ? name : "[" + name + "]");
    }
    return text;
}

// Walks the option table and not the command's own list: the result has the table's order whatever
// the order in the entry, and an option that is both common and named by the command comes once.
// The pointers refer to the elements of optionTable().
std::vector<const Option*> optionsOf(const Command& command)
{
    std::vector<const Option*> options;
    for (const Option& option : optionTable()) {
        if (option.common || std::find(command.options.begin(), command.options.end(), option.id) != command.options.end())
            options.push_back(&option);
    }
    return options;
}

} // namespace velorin::cli
