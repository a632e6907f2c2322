<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="hu">
<context>
    <name>About</name>
    <message>
        <source>Mirvel %1
Táblás játék két játékosnak, a mankalák családjából.
Licenc: MIT
Qt %2</source>
        <translation>Mirvel %1
A board game for two players, of the mancala family.
Licence: MIT
Qt %2</translation>
    </message>
    <message>
        <source>Névjegy</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>AnalysisChart</name>
    <message>
        <source>lépés</source>
        <translation>move</translation>
    </message>
    <message>
        <source>%1 várható előnye (golyó)</source>
        <translation>%1&apos;s expected lead (balls)</translation>
    </message>
    <message>
        <source>Még nincs lépés</source>
        <translation>No moves yet</translation>
    </message>
    <message>
        <source>Elemzés…</source>
        <translation>Analysing…</translation>
    </message>
    <message>
        <source>Az elemzés képe</source>
        <translation>Picture of the analysis</translation>
    </message>
    <message>
        <source>A kezdőállás még nincs elemezve</source>
        <translation>The start is not analysed yet</translation>
    </message>
    <message>
        <source>%1 %2. lépés utáni állás még nincs elemezve</source>
        <translation>The position after move %2 is not analysed yet</translation>
    </message>
    <message>
        <source>A kezdőállásban %1 várható előnye: %2</source>
        <translation>At the start, %1&apos;s expected lead: %2</translation>
    </message>
    <message>
        <source>%1 %2. lépés után %3 várható előnye: %4</source>
        <translation>After move %2, %3&apos;s expected lead: %4</translation>
    </message>
</context>
<context>
    <name>AnalysisWords</name>
    <message>
        <source>pontatlanság</source>
        <translation>inaccuracy</translation>
    </message>
    <message>
        <source>hiba</source>
        <translation>mistake</translation>
    </message>
    <message>
        <source>durva hiba</source>
        <translation>blunder</translation>
    </message>
    <message>
        <source>legjobb lépés</source>
        <translation>best move</translation>
    </message>
    <message>
        <source>jó lépés</source>
        <translation>good move</translation>
    </message>
    <message>
        <source>%1 – jobb: %2. gödör, %3</source>
        <extracomment>The grade, the better move&apos;s pit in its owner&apos;s row, what it gains over the move played.</extracomment>
        <translation>%1 – better: pit %2, %3</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Nincs elég memória a művelethez.</source>
        <translation>There is not enough memory for the operation.</translation>
    </message>
    <message>
        <source>Ismeretlen hiba történt.</source>
        <translation>An unknown error occurred.</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>%1. játékos</source>
        <translation>Player %1</translation>
    </message>
    <message numerus="yes">
        <source>%1, %2. gödör, %n golyó</source>
        <translation>
            <numerusform>%1, pit %2, %n ball</numerusform>
            <numerusform>%1, pit %2, %n balls</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 sorának %2. gödre, %n golyó. %3 %4 billentyű játssza, amikor %1 lép.</source>
        <translation>
            <numerusform>Pit %2 of %1&apos;s row, %n ball. Key %2 plays it when %1 is to move.</numerusform>
            <numerusform>Pit %2 of %1&apos;s row, %n balls. Key %2 plays it when %1 is to move.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 tára, %n golyó</source>
        <translation>
            <numerusform>%1&apos;s store, %n ball</numerusform>
            <numerusform>%1&apos;s store, %n balls</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 tára, %n golyó. A játszma végén csak a tárak golyói számítanak.</source>
        <translation>
            <numerusform>%1&apos;s store, %n ball. At the end of the game only the balls in the stores count.</numerusform>
            <numerusform>%1&apos;s store, %n balls. At the end of the game only the balls in the stores count.</numerusform>
        </translation>
    </message>
    <message>
        <source>Tábla</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>1–6: a soron lévő játékos gödrei vetési sorrendben; balra és jobbra nyíl: a jel mozgatása; Enter vagy szóköz: a jelölt gödör lépése.</source>
        <translation>1–6: the pits of the player to move, in sowing order; Left and Right arrows: move the mark; Enter or Space: play the marked pit.</translation>
    </message>
    <message numerus="yes">
        <source>%n golyó</source>
        <translation>
            <numerusform>%n ball</numerusform>
            <numerusform>%n balls</numerusform>
        </translation>
    </message>
    <message>
        <source>, tipp</source>
        <translation>, hint</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>ismeretlen kapcsoló: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>érték nélküli kapcsoló: %1</source>
        <translation>option without a value: %1</translation>
    </message>
    <message>
        <source>a kapcsoló nem kap értéket: %1</source>
        <translation>the option takes no value: %1</translation>
    </message>
    <message>
        <source> (a kapcsolókat a mirvel --help írja ki)</source>
        <translation> (mirvel --help lists the options)</translation>
    </message>
    <message>
        <source>nem várt argumentum: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>Használat: mirvel [kapcsolók] [JÁTSZMA.mirvel]
Mirvel: mankala-féle táblajáték két játékosnak.
A JÁTSZMA.mirvel fájlban mentett játszmát nyitja meg, nélküle új játékot kezd.

Kapcsolók:
  -h, --help     kiírja ezt a súgót
  -v, --version  kiírja a program változatát
  --host PORT [--code KÓD]
                 hálózati játékot kínál ezen a porton, ezzel a hatjegyű meghívókóddal
                 (nélküle újat készít)
  --join GÉP:PORT --code KÓD
                 csatlakozik egy másik gép hálózati játékához (IPv6-cím
                 szögletes zárójelben: [::1]:24680)

A Qt kapcsolói (például -platform, -style, -display) is használhatók.
</source>
        <translation>Usage: mirvel [options] [GAME.mirvel]
Mirvel: a board game of the mancala family for two players.
Opens the game saved in the file GAME.mirvel; without it, starts a new game.

Options:
  -h, --help     prints this help
  -v, --version  prints the program&apos;s version
  --host PORT [--code CODE]
                 offers a network game on this port, with this six-digit invitation code
                 (without it, makes a new one)
  --join HOST:PORT --code CODE
                 joins another machine&apos;s network game (an IPv6 address
                 in brackets: [::1]:24680)

Qt&apos;s options (such as -platform, -style, -display) can be used too.
</translation>
    </message>
    <message>
        <source>a --host és a --join nem adható meg együtt</source>
        <translation>--host and --join cannot be given together</translation>
    </message>
    <message>
        <source>a --code csak a --host vagy a --join mellé adható meg</source>
        <translation>--code can only be given with --host or --join</translation>
    </message>
    <message>
        <source>hálózati játék mellé nem adható meg játszmafájl: %1</source>
        <translation>a network game takes no game file: %1</translation>
    </message>
    <message>
        <source>rossz meghívókód: %1 (hat számjegy kell)</source>
        <translation>wrong invitation code: %1 (six digits are needed)</translation>
    </message>
    <message>
        <source>rossz port: %1 (1 és 65535 közötti szám kell)</source>
        <translation>wrong port: %1 (a number from 1 to 65535 is needed)</translation>
    </message>
    <message>
        <source>a --join mellé a meghívókód is kell (--code KÓD)</source>
        <translation>--join needs the invitation code too (--code CODE)</translation>
    </message>
    <message>
        <source>rossz cím: %1 (GÉP:PORT kell, IPv6-cím szögletes zárójelben: [::1]:24680)</source>
        <translation>wrong address: %1 (HOST:PORT is needed, an IPv6 address in brackets: [::1]:24680)</translation>
    </message>
</context>
<context>
    <name>DataFiles</name>
    <message>
        <source>nem található itt: %1</source>
        <translation>not found at: %1</translation>
    </message>
</context>
<context>
    <name>FileColumns</name>
    <message>
        <source>Mappa</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>GameFile</name>
    <message>
        <source>Nem Mirvel-játszma.</source>
        <translation>Not a Mirvel game.</translation>
    </message>
    <message>
        <source>Nincs benne változatszám.</source>
        <translation>It has no version number.</translation>
    </message>
    <message>
        <source>A játékosok neve nem két szöveg.</source>
        <translation>The players&apos; names are not two texts.</translation>
    </message>
    <message>
        <source>A(z) %1. játékos neve hosszabb %2 karakternél.</source>
        <translation>Player %1&apos;s name is longer than %2 characters.</translation>
    </message>
    <message>
        <source>A számítógépes játékos nem %1 és %2 közötti egész szám.</source>
        <translation>The computer player is not a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>A számítógép erőssége nem %1 és %2 közötti egész szám.</source>
        <translation>The computer&apos;s strength is not a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>Nincs benne állás.</source>
        <translation>It holds no position.</translation>
    </message>
    <message>
        <source>A jelenlegi állás sorszáma nem 0 és %1 közötti egész szám.</source>
        <translation>The current position&apos;s number is not a whole number from 0 to %1.</translation>
    </message>
    <message>
        <source>Hibás a(z) %1. állás: %2.</source>
        <translation>Position %1 is wrong: %2.</translation>
    </message>
    <message>
        <source>a soron következő játékos nem 0 vagy 1</source>
        <translation>the player to move is not 0 or 1</translation>
    </message>
    <message>
        <source>nem %1 tálka és %2 tár van benne</source>
        <translation>it does not hold %1 pits and %2 stores</translation>
    </message>
    <message>
        <source>egy tálkája vagy tára nem a golyóinak listája</source>
        <translation>one of its pits or stores is not a list of its balls</translation>
    </message>
    <message>
        <source>több mint %1 golyó van benne</source>
        <translation>it holds more than %1 balls</translation>
    </message>
    <message>
        <source>a megállított mezők listája hiányzik</source>
        <translation>the list of stopped fields is missing</translation>
    </message>
    <message>
        <source>a megállított mezők között van, ami nem 0 és %1 közötti egész szám</source>
        <translation>one of the stopped fields is not a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>egy golyója nem öt számból álló lista</source>
        <translation>one of its balls is not a list of five numbers</translation>
    </message>
    <message>
        <source>egy golyójának színe nem 0 és %1 közötti egész szám</source>
        <translation>the colour of one of its balls is not a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>egy golyójának helye nem véges szám</source>
        <translation>the place of one of its balls is not a finite number</translation>
    </message>
    <message>
        <source>egy golyója kívül esik a mezején</source>
        <translation>one of its balls lies outside its field</translation>
    </message>
    <message>
        <source>egy golyójának sebessége nem véges, nem negatív szám</source>
        <translation>the speed of one of its balls is not a finite number of zero or more</translation>
    </message>
    <message>
        <source>egy golyójának iránya nem véges szám</source>
        <translation>the direction of one of its balls is not a finite number</translation>
    </message>
    <message>
        <source>Nincs ilyen fájl.</source>
        <translation>There is no such file.</translation>
    </message>
    <message>
        <source>Nem nyitható meg: %1.</source>
        <translation>It cannot be opened: %1.</translation>
    </message>
    <message>
        <source>Nem olvasható: %1.</source>
        <translation>It cannot be read: %1.</translation>
    </message>
    <message>
        <source>Nem közönséges fájl.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>Nem JSON-szöveg (%1, a(z) %2. bájtnál).</source>
        <translation>It is not JSON text (%1, at byte %2).</translation>
    </message>
    <message>
        <source>Nagyobb %1 MB-nál.</source>
        <translation>It is larger than %1 MB.</translation>
    </message>
    <message>
        <source>A mesterfok kapcsolója nem igaz vagy hamis.</source>
        <translation>The master switch is not true or false.</translation>
    </message>
    <message>
        <source>Ismeretlen változat: %1; a program által ismert változatok: %2–%3.</source>
        <translation>Unknown version: %1; the versions this program knows: %2–%3.</translation>
    </message>
    <message>
        <source>Több mint %1 állás van benne.</source>
        <translation>It holds more than %1 positions.</translation>
    </message>
    <message>
        <source>a mezők golyószáma nem %1 szám listája</source>
        <translation>the fields&apos; ball counts are not a list of %1 numbers</translation>
    </message>
    <message>
        <source>egy mezőjének golyószáma nem 0 és %1 közötti egész szám</source>
        <translation>the ball count of one of its fields is not a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>a golyói nem egy szövegben vannak</source>
        <translation>its balls are not in one text</translation>
    </message>
    <message>
        <source>a következő lépés fajtája nem &quot;move&quot;, &quot;newGame&quot; vagy &quot;open&quot;</source>
        <translation>the kind of the next step is not &quot;move&quot;, &quot;newGame&quot; or &quot;open&quot;</translation>
    </message>
    <message>
        <source>a lépés kiinduló állása hibás: hiányzik</source>
        <translation>the position the step starts from is wrong: it is missing</translation>
    </message>
    <message>
        <source>a megnyitás beállításai hibásak: hiányoznak</source>
        <translation>the opening&apos;s settings are wrong: they are missing</translation>
    </message>
    <message>
        <source>a golyóinak szövege nem base64</source>
        <translation>the text of its balls is not base64</translation>
    </message>
    <message>
        <source>a golyói nem annyian vannak, ahány a mezők golyószáma szerint jár</source>
        <translation>it does not hold as many balls as the fields&apos; counts say</translation>
    </message>
    <message>
        <source>a lépés kiinduló állása hibás: %1</source>
        <translation>the position the step starts from is wrong: %1</translation>
    </message>
    <message>
        <source>hiányos</source>
        <translation>it is incomplete</translation>
    </message>
    <message>
        <source>a lépései nem listában vannak</source>
        <translation>its moves are not in a list</translation>
    </message>
    <message>
        <source>egy lépése nem [gödör, játékos, gép] hármas</source>
        <translation>one of its moves is not a [pit, player, computer] triple</translation>
    </message>
    <message>
        <source>több mint %1 lépés van benne</source>
        <translation>it holds more than %1 moves</translation>
    </message>
    <message>
        <source>egy lépése nem a lépő játékos gödréből indul</source>
        <translation>one of its moves does not start from a pit of the player to move</translation>
    </message>
    <message>
        <source>a megnyitás beállításai hibásak: %1</source>
        <translation>the opening&apos;s settings are wrong: %1</translation>
    </message>
    <message>
        <source>hiányoznak</source>
        <translation>they are missing</translation>
    </message>
    <message>
        <source>nem JSON-objektum</source>
        <translation>not a JSON object</translation>
    </message>
    <message>
        <source>nem objektum</source>
        <translation>not an object</translation>
    </message>
    <message>
        <source>a folytatása nem egy belőle elért állás</source>
        <translation>its redo is not a position reached from it</translation>
    </message>
    <message>
        <source>a szülőállása nem egy előtte álló állás</source>
        <translation>its parent is not a position before it</translation>
    </message>
    <message>
        <source>az első állásnak nem lehet szülőállása</source>
        <translation>the first position cannot have a parent</translation>
    </message>
    <message>
        <source>nincs szülőállása</source>
        <translation>it has no parent</translation>
    </message>
    <message>
        <source>a lépés fajtája nem &quot;move&quot;, &quot;newGame&quot; vagy &quot;open&quot;</source>
        <translation>the kind of its step is not &quot;move&quot;, &quot;newGame&quot; or &quot;open&quot;</translation>
    </message>
    <message>
        <source>az elhagyott állások nem növekvő sorszámok listája</source>
        <translation>the positions dropped are not a list of rising numbers</translation>
    </message>
    <message>
        <source>a(z) %1. új állása hibás: %2</source>
        <translation>its new position %1 is wrong: %2</translation>
    </message>
    <message>
        <source>a folytatások nem [állás, folytatás] párok</source>
        <translation>the redo steps are not [position, redo] pairs</translation>
    </message>
    <message>
        <source>egy állás szülőállása elmarad, de nem ez az első</source>
        <translation>a position loses its parent, and it is not the first</translation>
    </message>
    <message>
        <source>nem JSON-szöveg (%1, a(z) %2. bájtnál)</source>
        <translation>not JSON text (%1, at byte %2)</translation>
    </message>
    <message>
        <source>A napló %1. bejegyzése hibás: %2.</source>
        <translation>Record %1 of the journal is wrong: %2.</translation>
    </message>
    <message>
        <source>a saját lépés jelzője nem igaz vagy hamis</source>
        <translation>the mark of a step of its own is not true or false</translation>
    </message>
</context>
<context>
    <name>GameMenu</name>
    <message>
        <source>játszma</source>
        <extracomment>The name a game is first offered to be saved under, without its extension.</extracomment>
        <translation>game</translation>
    </message>
    <message>
        <source>Mirvel-játszmák (*.%1)</source>
        <translation>Mirvel games (*.%1)</translation>
    </message>
    <message>
        <source>Minden fájl (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Já&amp;tszma</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Visszavonás</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Új&amp;ra</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Mentés…</source>
        <translation>&amp;Save…</translation>
    </message>
    <message>
        <source>Meg&amp;nyitás…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>Mentés</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Megnyitás</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&amp;Visszavonás: lépés</source>
        <translation>&amp;Undo: move</translation>
    </message>
    <message>
        <source>&amp;Visszavonás: új játék</source>
        <translation>&amp;Undo: new game</translation>
    </message>
    <message>
        <source>&amp;Visszavonás: megnyitás</source>
        <translation>&amp;Undo: opening</translation>
    </message>
    <message>
        <source>Új&amp;ra: lépés</source>
        <translation>&amp;Redo: move</translation>
    </message>
    <message>
        <source>Új&amp;ra: új játék</source>
        <translation>&amp;Redo: new game</translation>
    </message>
    <message>
        <source>Új&amp;ra: megnyitás</source>
        <translation>&amp;Redo: opening</translation>
    </message>
    <message>
        <source>&amp;Tipp</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>&amp;Hálózati játék…</source>
        <translation>Net&amp;work Game…</translation>
    </message>
    <message>
        <source>&amp;Bemutató</source>
        <translation>&amp;Demo</translation>
    </message>
    <message>
        <source>&amp;Statisztika…</source>
        <translation>S&amp;tatistics…</translation>
    </message>
    <message>
        <source>&amp;Kilépés</source>
        <translation>&amp;Quit</translation>
    </message>
</context>
<context>
    <name>GameResult</name>
    <message>
        <source>Döntetlen</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>%1 nyert, %2 : %3</source>
        <extracomment>The winner&apos;s name, his store&apos;s count, the loser&apos;s.</extracomment>
        <translation>%1 won, %2 : %3</translation>
    </message>
    <message numerus="yes">
        <source>A gödrökben maradt: %n golyó</source>
        <translation>
            <numerusform>Left in the pits: %n ball</numerusform>
            <numerusform>Left in the pits: %n balls</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <source>&amp;Súgó</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Szabályok</source>
        <translation>&amp;Rules</translation>
    </message>
    <message>
        <source>&amp;Névjegy</source>
        <translation>&amp;About</translation>
    </message>
</context>
<context>
    <name>HintWords</name>
    <message numerus="yes">
        <source>%1%n golyó</source>
        <extracomment>%1 the sign of the gain (+, − or nothing), %n its balls.</extracomment>
        <translation>
            <numerusform>%1%n ball</numerusform>
            <numerusform>%1%n balls</numerusform>
        </translation>
    </message>
    <message>
        <source>várhatóan %1</source>
        <translation>expected %1</translation>
    </message>
    <message>
        <source>tökéletes játékkal %1</source>
        <translation>%1 with perfect play</translation>
    </message>
    <message>
        <source>az utolsó golyó a tárba esik: újra lépsz; várhatóan %1</source>
        <translation>the last ball falls into your store: you play again; expected %1</translation>
    </message>
    <message>
        <source>az utolsó golyó a tárba esik: újra lépsz; tökéletes játékkal %1</source>
        <translation>the last ball falls into your store: you play again; %1 with perfect play</translation>
    </message>
    <message>
        <source>ezzel vége a játszmának; várhatóan %1</source>
        <translation>this ends the game; expected %1</translation>
    </message>
    <message>
        <source>ezzel vége a játszmának; tökéletes játékkal %1</source>
        <translation>this ends the game; %1 with perfect play</translation>
    </message>
    <message>
        <source>Tipp: %1. gödör – %2</source>
        <extracomment>%1 the pit in its owner&apos;s row, %2 why.</extracomment>
        <translation>Hint: pit %1 – %2</translation>
    </message>
</context>
<context>
    <name>JsonScanner</name>
    <message>
        <source>váratlan karakter</source>
        <translation>an unexpected character</translation>
    </message>
    <message>
        <source>túl mélyen egymásba ágyazott tömbök és objektumok</source>
        <translation>arrays and objects nested too deep</translation>
    </message>
    <message>
        <source>váratlanul véget ér</source>
        <translation>it ends unexpectedly</translation>
    </message>
    <message>
        <source>hiányzik egy vessző</source>
        <translation>a comma is missing</translation>
    </message>
    <message>
        <source>egy kulcs helyén más áll</source>
        <translation>something else stands where a key belongs</translation>
    </message>
    <message>
        <source>hiányzik egy kettőspont</source>
        <translation>a colon is missing</translation>
    </message>
    <message>
        <source>hiányzik egy érték</source>
        <translation>a value is missing</translation>
    </message>
    <message>
        <source>a szöveg vége után még áll valami</source>
        <translation>something follows the end of the text</translation>
    </message>
    <message>
        <source>váratlanul véget ér egy szöveg</source>
        <translation>a string ends unexpectedly</translation>
    </message>
    <message>
        <source>vezérlőkarakter áll egy szövegben</source>
        <translation>a control character stands in a string</translation>
    </message>
    <message>
        <source>hibás UTF-8 bájtsor</source>
        <translation>a wrong UTF-8 byte sequence</translation>
    </message>
    <message>
        <source>hibás \-jelsorozat</source>
        <translation>a wrong \ escape</translation>
    </message>
    <message>
        <source>hibás \u-jelsorozat</source>
        <translation>a wrong \u escape</translation>
    </message>
    <message>
        <source>hibás szám</source>
        <translation>a wrong number</translation>
    </message>
    <message>
        <source>egy kulcs kétszer áll ugyanabban az objektumban</source>
        <translation>a key stands twice in the same object</translation>
    </message>
</context>
<context>
    <name>KeptGames</name>
    <message>
        <source>Nincs ilyen fájl.</source>
        <translation>There is no such file.</translation>
    </message>
    <message>
        <source>a legutóbb megtartott játszma nem nyitható meg: %1: %2</source>
        <translation>the game kept last cannot be opened: %1: %2</translation>
    </message>
    <message>
        <source>a játszma nem tartható meg, a mappája nem hozható létre: %1</source>
        <translation>the game cannot be kept: its folder cannot be made: %1</translation>
    </message>
    <message>
        <source>a játszma nem tartható meg itt: %1: %2</source>
        <translation>the game cannot be kept here: %1: %2</translation>
    </message>
</context>
<context>
    <name>LinkEnd</name>
    <message>
        <source>a másik fél bezárta a kapcsolatot.</source>
        <translation>the other side closed the connection.</translation>
    </message>
    <message>
        <source>a gazda nem fogad kapcsolatot ezen a címen.</source>
        <translation>the host takes no connection at this address.</translation>
    </message>
    <message>
        <source>nincs ilyen nevű gép.</source>
        <translation>there is no machine of that name.</translation>
    </message>
    <message>
        <source>nem JSON (a hiba helye: %1. bájt)</source>
        <translation>not JSON (at byte %1)</translation>
    </message>
    <message>
        <source>nem JSON-objektum</source>
        <translation>not a JSON object</translation>
    </message>
    <message>
        <source>ismeretlen kulcs: „%1”</source>
        <translation>an unknown key: “%1”</translation>
    </message>
    <message>
        <source>ismeretlen üzenetfajta: „%1”</source>
        <translation>an unknown kind of message: “%1”</translation>
    </message>
    <message>
        <source>A hálózati játék véget ért.</source>
        <translation>The network game is over.</translation>
    </message>
    <message>
        <source>A másik fél hibás üzenetet küldött (%1): „%2”</source>
        <translation>The other side sent a faulty message (%1): “%2”</translation>
    </message>
    <message>
        <source>A másik fél túl hosszú sort küldött (legfeljebb %1 bájt lehet): „%2…”</source>
        <translation>The other side sent too long a line (at most %1 bytes are allowed): “%2…”</translation>
    </message>
    <message>
        <source>A másik fél túl sok üzenetet küldött (másodpercenként legfeljebb %1 jöhet).</source>
        <translation>The other side sent too many messages (at most %1 a second are allowed).</translation>
    </message>
    <message>
        <source>A másik fél olyan üzenetet küldött, amely most nem jöhetett: „%1”</source>
        <translation>The other side sent a message that has no place here now: “%1”</translation>
    </message>
    <message>
        <source>A másik fél akkor lépett, amikor nem ő következett (%1. lépés, %2. gödör).</source>
        <translation>The other side moved when it was not its turn (move %1, pit %2).</translation>
    </message>
    <message>
        <source>A másik fél a mi gödrünkből lépett volna (%1. lépés, %2. gödör).</source>
        <translation>The other side would have moved from one of our pits (move %1, pit %2).</translation>
    </message>
    <message>
        <source>A másik fél szabálytalanul lépett (%1. lépés, %2. gödör).</source>
        <translation>The other side made an illegal move (move %1, pit %2).</translation>
    </message>
    <message>
        <source>A gazda nem igazolta a meghívókódot: talán nem a jó címre csatlakoztál.</source>
        <translation>The host did not prove the invitation code: perhaps you connected to the wrong address.</translation>
    </message>
    <message>
        <source>A két fél nem ugyanazt a játszmát tartja: a játék nem folytatható.</source>
        <translation>The two sides do not hold the same game: it cannot go on.</translation>
    </message>
    <message>
        <source>A gazda egy megszakadt játszmát folytatna a korábbi vendégével: új vendég nem csatlakozhat.</source>
        <translation>The host would go on with an interrupted game with its earlier guest: a new guest cannot join.</translation>
    </message>
    <message>
        <source>A másik fél kilépett a játékból.</source>
        <translation>The other side has left the game.</translation>
    </message>
    <message>
        <source>A meghívókód nem jó.</source>
        <translation>The invitation code is wrong.</translation>
    </message>
    <message>
        <source>A másik fél programja a hálózati játék olyan változatát beszéli, amelyet ez a program nem ismer.</source>
        <translation>The other side&apos;s program speaks a version of the network game that this program does not know.</translation>
    </message>
    <message>
        <source>A másik fél bontotta a kapcsolatot („%1”).</source>
        <translation>The other side ended the connection (“%1”).</translation>
    </message>
    <message>
        <source>A másik fél %1 másodperce nem jelentkezik: a kapcsolat megszakadt.</source>
        <translation>The other side has not been heard from for %1 seconds: the connection is lost.</translation>
    </message>
    <message>
        <source>Megszakadt a kapcsolat a másik féllel.</source>
        <translation>The connection to the other side is lost.</translation>
    </message>
    <message>
        <source>Megszakadt a kapcsolat a másik féllel: %1</source>
        <translation>The connection to the other side is lost: %1</translation>
    </message>
    <message>
        <source>A másik fél nem fogadja, amit küldünk: a kapcsolat megszakadt.</source>
        <translation>The other side takes nothing of what is sent: the connection is lost.</translation>
    </message>
    <message>
        <source>A másik fél %1 másodperc alatt nem mutatkozott be.</source>
        <translation>The other side did not introduce itself within %1 seconds.</translation>
    </message>
    <message>
        <source>Nem sikerült kapcsolódni a gazdához: %1</source>
        <translation>Cannot connect to the host: %1</translation>
    </message>
    <message>
        <source>Nem lehet vendéget várni: %1</source>
        <translation>Cannot wait for a guest: %1</translation>
    </message>
    <message>
        <source>rossz fajtájú érték: „%1”</source>
        <translation>a value of the wrong kind: “%1”</translation>
    </message>
    <message>
        <source>nem megengedett érték: „%1”</source>
        <translation>a value not allowed: “%1”</translation>
    </message>
    <message>
        <source>érvénytelen UTF-8 szöveg: „%1”</source>
        <translation>text that is not valid UTF-8: “%1”</translation>
    </message>
    <message>
        <source>kétszer szereplő kulcs: „%1”</source>
        <translation>a key given twice: “%1”</translation>
    </message>
    <message>
        <source>hiányzó kulcs: „%1”</source>
        <translation>a missing key: “%1”</translation>
    </message>
    <message>
        <source>A másik fél lépésének sorszáma hibás (jött: %1., várt: %2.).</source>
        <translation>The other side&apos;s move came with the wrong number (%1 instead of %2).</translation>
    </message>
</context>
<context>
    <name>MoveDock</name>
    <message>
        <source>↳ %1</source>
        <extracomment>The first line of a variation in the list of moves, marked.</extracomment>
        <translation>↳ %1</translation>
    </message>
    <message>
        <source>%1 (változat)</source>
        <translation>%1 (variation)</translation>
    </message>
    <message>
        <source>%1 (visszavonva)</source>
        <translation>%1 (undone)</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
</context>
<context>
    <name>MoveLineWords</name>
    <message numerus="yes">
        <source>%1: %2. gödör, %n golyó, az utolsó a tárba – újra lép</source>
        <translation>
            <numerusform>%1: pit %2, %n ball, the last into the store – moves again</numerusform>
            <numerusform>%1: pit %2, %n balls, the last into the store – moves again</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (számítógép): %2. gödör, %n golyó, az utolsó a tárba – újra lép</source>
        <translation>
            <numerusform>%1 (computer): pit %2, %n ball, the last into the store – moves again</numerusform>
            <numerusform>%1 (computer): pit %2, %n balls, the last into the store – moves again</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2. gödör, %n golyó, az utolsó a tárba</source>
        <translation>
            <numerusform>%1: pit %2, %n ball, the last into the store</numerusform>
            <numerusform>%1: pit %2, %n balls, the last into the store</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (számítógép): %2. gödör, %n golyó, az utolsó a tárba</source>
        <translation>
            <numerusform>%1 (computer): pit %2, %n ball, the last into the store</numerusform>
            <numerusform>%1 (computer): pit %2, %n balls, the last into the store</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2. gödör, %n golyó, az utolsó %5 %3. gödrébe</source>
        <translation>
            <numerusform>%1: pit %2, %n ball, the last into own pit %3</numerusform>
            <numerusform>%1: pit %2, %n balls, the last into own pit %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (számítógép): %2. gödör, %n golyó, az utolsó %5 %3. gödrébe</source>
        <translation>
            <numerusform>%1 (computer): pit %2, %n ball, the last into own pit %3</numerusform>
            <numerusform>%1 (computer): pit %2, %n balls, the last into own pit %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2. gödör, %n golyó, az utolsó %4 %3. gödrébe</source>
        <translation>
            <numerusform>%1: pit %2, %n ball, the last into %4&apos;s pit %3</numerusform>
            <numerusform>%1: pit %2, %n balls, the last into %4&apos;s pit %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (számítógép): %2. gödör, %n golyó, az utolsó %4 %3. gödrébe</source>
        <translation>
            <numerusform>%1 (computer): pit %2, %n ball, the last into %4&apos;s pit %3</numerusform>
            <numerusform>%1 (computer): pit %2, %n balls, the last into %4&apos;s pit %3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. %2</source>
        <extracomment>A move&apos;s number in its game, then the move.</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Új játék</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Megnyitott játszma</source>
        <translation>Opened game</translation>
    </message>
    <message>
        <source>Vége: döntetlen</source>
        <translation>End: a draw</translation>
    </message>
    <message>
        <source>Vége: %1 nyert, %2 : %3</source>
        <translation>End: %1 won, %2 : %3</translation>
    </message>
    <message>
        <source>%1 (ez az állás van a táblán)</source>
        <translation>%1 (this position is on the board)</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>A move that ended the game, then how it ended (&quot;Vége: …&quot;).</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Ismeretlen lépések</source>
        <extracomment>The moves of a step that a game file of its first version did not keep.</extracomment>
        <translation>Moves not known</translation>
    </message>
</context>
<context>
    <name>NetworkGame</name>
    <message>
        <source>A játszma állása nem küldhető át a hálózaton: több benne a golyó, mint %1.</source>
        <translation>The game&apos;s position cannot be sent over the network: it holds more than %1 balls.</translation>
    </message>
</context>
<context>
    <name>NoDisplay</name>
    <message>
        <source>; a játék ablakához grafikus kijelző kell</source>
        <translation>; the game&apos;s window needs a graphical display</translation>
    </message>
    <message>
        <source>mirvel: nem indítható el a(z) %1 ablakrendszer (%2)</source>
        <translation>mirvel: the window system %1 cannot be started (%2)</translation>
    </message>
    <message>
        <source>mirvel: nincs megadva kijelző (a DISPLAY változó üres)</source>
        <translation>mirvel: no display is given (the DISPLAY variable is empty)</translation>
    </message>
    <message>
        <source>mirvel: nem érhető el a kijelző: %1</source>
        <translation>mirvel: the display cannot be reached: %1</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>Nem tölthető be a kép: %1 (%2)</source>
        <translation>The picture cannot be loaded: %1 (%2)</translation>
    </message>
    <message>
        <source>mirvel: nem olvasható: %1 (%2); helyette az 1x tábla nagyítva látszik</source>
        <translation>mirvel: cannot read %1 (%2); the 1x board is scaled instead</translation>
    </message>
    <message>
        <source>mirvel: a(z) %1 mérete %2 x %3, nem %4 x %5; helyette az 1x tábla nagyítva látszik</source>
        <translation>mirvel: %1 is %2 x %3, not %4 x %5; the 1x board is scaled instead</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>A meghívókód hat számjegy.</source>
        <translation>The invitation code is six digits.</translation>
    </message>
    <message>
        <source>Rossz meghívókóddal próbáltak csatlakozni innen: %1 (%2/%3).</source>
        <translation>Someone tried to connect with a wrong invitation code from %1 (%2 of %3).</translation>
    </message>
    <message>
        <source>%1 rossz meghívókód után a játék %2 másodpercig nem fogad kapcsolatot.</source>
        <translation>After %1 wrong invitation codes the game takes no connection for %2 seconds.</translation>
    </message>
    <message>
        <source>Egy csatlakozási kísérlet véget ért (%1): %2</source>
        <translation>An attempt to connect has ended (%1): %2</translation>
    </message>
    <message>
        <source>A játék újra várja a vendéget.</source>
        <translation>The game waits for its guest again.</translation>
    </message>
    <message>
        <source>nem jött válasz %1 másodperc alatt.</source>
        <translation>no answer came within %1 seconds.</translation>
    </message>
    <message>
        <source>foglalt a port (%1).</source>
        <translation>port %1 is in use.</translation>
    </message>
    <message>
        <source>nem sikerült a porton figyelni (%1): %2</source>
        <translation>cannot listen on port %1: %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Játékos %1</source>
        <translation>Player %1</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>nem szabályos fájl</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>az írás nem sikerült</source>
        <translation>the write failed</translation>
    </message>
    <message>
        <source>mirvel: nem írhatók a beállítások ide: %1 (%2); a választott értékek a program bezárásáig érvényesek
</source>
        <translation>mirvel: the settings cannot be written to %1 (%2); the values chosen hold until the program is closed
</translation>
    </message>
    <message>
        <source>mirvel: %1: a(z) %2 értéke hosszabb %3 karakternél; a program az alapértékét használja
</source>
        <translation>mirvel: %1: the value of %2 is longer than %3 characters; the program uses its default
</translation>
    </message>
    <message>
        <source>mirvel: a(z) %1 zárját egy másik program tartja; a beállítások várakozás nélkül íródnak</source>
        <translation>mirvel: another program holds the lock %1; the settings are written without waiting</translation>
    </message>
    <message>
        <source>a(z) %1 értéke hosszabb %2 karakternél</source>
        <translation>the value of %1 is longer than %2 characters</translation>
    </message>
    <message>
        <source>a(z) %1 értéke nem írható be úgy, hogy visszaolvasható legyen</source>
        <translation>the value of %1 cannot be written so that it reads back the same</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>mirvel: a hangkiszolgáló nem válaszol; amíg nem válaszol, a játék hang nélkül folytatódik</source>
        <translation>mirvel: the sound server does not answer; until it does, the game goes on without sound</translation>
    </message>
    <message>
        <source>mirvel: a hangkiszolgáló nem érhető el; amíg vissza nem tér, a játék hang nélkül folytatódik</source>
        <translation>mirvel: the sound server is gone; until it is back, the game goes on without sound</translation>
    </message>
</context>
<context>
    <name>SoundModule</name>
    <message>
        <source>mirvel: %1; a játék hang nélkül folytatódik</source>
        <translation>mirvel: %1; the game goes on without sound</translation>
    </message>
    <message>
        <source>a hang modulja %1</source>
        <translation>the sound module is %1</translation>
    </message>
    <message>
        <source>a hang modulja nem tölthető be: %1</source>
        <translation>the sound module cannot be loaded: %1</translation>
    </message>
    <message>
        <source>a hang modulja (%1) a játék egy másik változatáé: nincs benne %2</source>
        <translation>the sound module (%1) belongs to another version of the game: it has no %2</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>mirvel: hálózati játék a %1 porton, a meghívókód: %2</source>
        <translation>mirvel: network game on port %1, the invitation code: %2</translation>
    </message>
    <message>
        <source>%1: egy félbeszakadt felülírás előtti tartalma visszaállt</source>
        <translation>%1: the content it had before an interrupted overwrite is back</translation>
    </message>
    <message>
        <source>%1: egy félbeszakadt felülírás előtti tartalma nem állítható vissza (%2); a naplója megmarad: %3</source>
        <translation>%1: the content it had before an interrupted overwrite cannot be put back (%2); its journal stays: %3</translation>
    </message>
</context>
<context>
    <name>StatisticsFile</name>
    <message>
        <source>nagyobb %1 kB-nál</source>
        <translation>larger than %1 kB</translation>
    </message>
    <message>
        <source>nem statisztika</source>
        <translation>not statistics</translation>
    </message>
    <message>
        <source>lehetetlen érték a %1. sorban</source>
        <translation>an impossible value on line %1</translation>
    </message>
    <message>
        <source>kétszer szereplő sor a %1. sorban</source>
        <translation>a line given twice, on line %1</translation>
    </message>
    <message>
        <source>több mint %1 játszma</source>
        <translation>more than %1 games</translation>
    </message>
    <message>
        <source>hibás sor a %1. sorban</source>
        <translation>a faulty line, on line %1</translation>
    </message>
    <message>
        <source>nem olvasható: %1</source>
        <translation>cannot be read: %1</translation>
    </message>
    <message>
        <source>egy másik változat statisztikája, ez a program nem írja át</source>
        <translation>the statistics of another version, which this program does not write over</translation>
    </message>
    <message>
        <source>sérült (%1), és nem tehető félre: %2</source>
        <translation>damaged (%1), and cannot be put aside: %2</translation>
    </message>
    <message>
        <source>a statisztika sérült (%1): %2 félretéve %3 néven, a számolás újrakezdődik</source>
        <translation>the statistics were damaged (%1): %2 put aside as %3, the counting begins anew</translation>
    </message>
    <message>
        <source>a játszma nem számolható be a statisztikába (%1): %2</source>
        <translation>the game cannot be counted in the statistics (%1): %2</translation>
    </message>
    <message>
        <source>a statisztika nem olvasható (%1): %2</source>
        <translation>the statistics cannot be read (%1): %2</translation>
    </message>
    <message>
        <source>nem szabályos fájl</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>%1 lép</source>
        <translation>%1 to move</translation>
    </message>
    <message>
        <source>%1 újra lép</source>
        <translation>%1 to move again</translation>
    </message>
    <message>
        <source>%1 (számítógép) lép</source>
        <translation>%1 (computer) to move</translation>
    </message>
    <message>
        <source>%1 (számítógép) újra lép</source>
        <translation>%1 (computer) to move again</translation>
    </message>
    <message>
        <source>A játszma véget ért</source>
        <translation>The game is over</translation>
    </message>
    <message>
        <source>Bemutató: %1 lép – egy billentyű vagy kattintás megállítja</source>
        <translation>Demo: %1 to move – a key or a click stops it</translation>
    </message>
    <message>
        <source> – a számítógép gondolkodik…</source>
        <translation> – the computer is thinking…</translation>
    </message>
    <message>
        <source>várj, amíg a lépés véget ér</source>
        <translation>wait until the move is over</translation>
    </message>
    <message>
        <source>most a számítógép lép</source>
        <translation>the computer is to move now</translation>
    </message>
    <message>
        <source>a játszmának vége, új játék: Ctrl+N</source>
        <translation>the game is over; a new game: Ctrl+N</translation>
    </message>
    <message>
        <source>%1 %2. gödör %3 sorában van</source>
        <extracomment>The article before the pit&apos;s number, the number in its owner&apos;s row, the owner.</extracomment>
        <translation>pit %2 is in %3&apos;s row</translation>
    </message>
    <message>
        <source>%1 %2. gödör üres</source>
        <extracomment>The article before the pit&apos;s number, the number in its owner&apos;s row.</extracomment>
        <translation>pit %2 is empty</translation>
    </message>
    <message>
        <source>%1 lép (hálózat)</source>
        <translation>%1 to move (network)</translation>
    </message>
    <message>
        <source>%1 újra lép (hálózat)</source>
        <translation>%1 moves again (network)</translation>
    </message>
    <message>
        <source>most a másik fél lép, a hálózaton</source>
        <translation>the other side is to move, over the network</translation>
    </message>
    <message>
        <source>a lépés most nem mehet át a hálózaton</source>
        <translation>the move cannot go over the network now</translation>
    </message>
    <message>
        <source>tipp: %1 %2. gödör (%3)</source>
        <extracomment>The article before the pit&apos;s number, the number in its owner&apos;s row, why (HintWords).</extracomment>
        <translation>hint: pit %2 (%3)</translation>
    </message>
</context>
<context>
    <name>Strengths</name>
    <message>
        <source>Kezdő</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>Könnyű</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Közepes</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Nehéz</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Erős</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>%1. fokozat</source>
        <extracomment>A degree of the computer&apos;s strength beyond those the options offer, by its number.</extracomment>
        <translation>Degree %1</translation>
    </message>
    <message>
        <source>Mester</source>
        <translation>Master</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>Nem közönséges fájl</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>Nincs elég szabad hely az eszközön</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Elfogyott a felhasználónak jutó lemezterület</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Csak olvasható fájlrendszer</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Hozzáférés megtagadva</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Nincs ilyen fájl vagy mappa</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Az útvonal egyik tagja nem mappa</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>Túl hosszú fájlnév</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Be- és kiviteli hiba</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Ez egy mappa</source>
        <translation>Is a folder</translation>
    </message>
    <message>
        <source>Túl nagy ahhoz, hogy a helyén biztonságosan felülírható legyen, a mappájába pedig nem írható új fájl</source>
        <translation>Too large to be written over safely where it lies, and its folder takes no new file</translation>
    </message>
</context>
<context>
    <name>TDebugForm</name>
    <message>
        <source>DebugForm</source>
        <translation>DebugForm</translation>
    </message>
    <message>
        <source>Flags:</source>
        <translation>Flags:</translation>
    </message>
</context>
<context>
    <name>TEndgameLoader</name>
    <message>
        <source>a végjátéktábla sérült volt, újra elkészült: %1</source>
        <translation>the endgame table was damaged and has been built again: %1</translation>
    </message>
    <message>
        <source>a végjátéktábla más változatú volt, újra elkészült: %1</source>
        <translation>the endgame table was of another version and has been built again: %1</translation>
    </message>
    <message>
        <source>a végjátéktábla nem olvasható, újra elkészült: %1: %2</source>
        <translation>the endgame table cannot be read and has been built again: %1: %2</translation>
    </message>
    <message>
        <source>a végjátéktábla nem tartható meg: %1: %2</source>
        <translation>the endgame table cannot be kept: %1: %2</translation>
    </message>
</context>
<context>
    <name>TGame</name>
    <message>
        <source>Ismeretlen hiba történt.</source>
        <translation>An unknown error occurred.</translation>
    </message>
    <message numerus="yes">
        <source>mirvel: a visszavonás legfeljebb %n állásig ér vissza; a legrégebbiek kimaradnak</source>
        <translation>
            <numerusform>mirvel: undo reaches back %n position at most; the oldest are left out</numerusform>
            <numerusform>mirvel: undo reaches back %n positions at most; the oldest are left out</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Új &amp;játék</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>&amp;Beállítások</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Mentés</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>A játszma nem menthető ebbe a fájlba:</source>
        <translation>The game cannot be saved to this file:</translation>
    </message>
    <message>
        <source>Megnyitás</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Ebből a fájlból nem nyitható meg játszma:</source>
        <translation>No game can be opened from this file:</translation>
    </message>
    <message>
        <source>Eredmény</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>A program legutóbbi futásakor egy játszma félbemaradt.</source>
        <translation>A game was left unfinished when the program last ran.</translation>
    </message>
    <message>
        <source>Az &amp;előző játszma folytatása</source>
        <translation>&amp;Continue the previous game</translation>
    </message>
</context>
<context>
    <name>TMoveDock</name>
    <message>
        <source>Lépések</source>
        <translation>Moves</translation>
    </message>
</context>
<context>
    <name>TNetworkDialog</name>
    <message>
        <source>Hálózati játék</source>
        <translation>Network Game</translation>
    </message>
    <message>
        <source>&amp;Vendéglátás</source>
        <translation>&amp;Host</translation>
    </message>
    <message>
        <source>A másik játékos ehhez a géphez csatlakozik: mondd meg neki az egyik címet és a meghívókódot. Te kezdesz.</source>
        <translation>The other player joins this machine: tell him one of the addresses and the invitation code. You move first.</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>E gép &amp;címei:</source>
        <translation>This machine&apos;s &amp;addresses:</translation>
    </message>
    <message>
        <source>Meghívókód:</source>
        <translation>Invitation code:</translation>
    </message>
    <message>
        <source>&amp;Csatlakozás</source>
        <translation>&amp;Join</translation>
    </message>
    <message>
        <source>Írd be a vendéglátó gép címét a portjával (például 192.168.1.5:24680 vagy [::1]:24680) és a tőle kapott meghívókódot.</source>
        <translation>Type the host&apos;s address with its port (such as 192.168.1.5:24680 or [::1]:24680) and the invitation code you were given.</translation>
    </message>
    <message>
        <source>C&amp;ím:</source>
        <translation>A&amp;ddress:</translation>
    </message>
    <message>
        <source>&amp;Meghívókód:</source>
        <translation>Invitation &amp;code:</translation>
    </message>
    <message>
        <source>&amp;Indítás</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Csatlakozás</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>A cím nem jó: gépnév vagy IP-cím, kettőspont és port kell, például 192.168.1.5:24680 vagy [::1]:24680.</source>
        <translation>The address is wrong: a host name or an IP address, a colon and a port are needed, such as 192.168.1.5:24680 or [::1]:24680.</translation>
    </message>
    <message>
        <source>A meghívókód hat számjegy.</source>
        <translation>The invitation code is six digits.</translation>
    </message>
</context>
<context>
    <name>TOptionsForm</name>
    <message>
        <source>Beállítások</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>1. játékos:</source>
        <translation>Player 1:</translation>
    </message>
    <message>
        <source>2. játékos:</source>
        <translation>Player 2:</translation>
    </message>
    <message>
        <source>Számítógép</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Elvet</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>A golyók száma a tálkákban kezdéskor:</source>
        <translation>Balls per pit at the start:</translation>
    </message>
    <message>
        <source>Számítógépes játékos erőssége:</source>
        <translation>Computer player&apos;s strength:</translation>
    </message>
    <message>
        <source>gyengébb</source>
        <translation>weaker</translation>
    </message>
    <message>
        <source>erősebb</source>
        <translation>stronger</translation>
    </message>
    <message>
        <source>Mester</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Kezd:</source>
        <translation>First to move:</translation>
    </message>
    <message>
        <source>az 1. játékos</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>a 2. játékos</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>felváltva</source>
        <translation>By turns</translation>
    </message>
</context>
<context>
    <name>TRulesForm</name>
    <message>
        <source>%1. tár</source>
        <translation>Store %1</translation>
    </message>
    <message>
        <source>Szabályok</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>A tábla képe</source>
        <translation>Picture of the board</translation>
    </message>
    <message>
        <source>Lent az első játékos gödrei balról jobbra 1-től 6-ig, jobbra a tára; fent a második játékosé jobbról balra 1-től 6-ig, balra a tára. A vetés az óramutató járásával ellentétesen körbe halad.</source>
        <translation>Below, the first player&apos;s pits from left to right, 1 to 6, and his store on the right; above, the second player&apos;s from right to left, 1 to 6, and his store on the left. Sowing goes round counterclockwise.</translation>
    </message>
    <message>
        <source>Bezárás</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;i&gt;A képen a gödrök sorszáma a saját sorukban, a két tár, és a nyíl: a vetés iránya.&lt;/i&gt;&lt;/p&gt;&lt;p&gt;Ketten játsszák. Az alsó sor hat gödre és a jobb szélen álló tár az első játékosé, a felső sor hat gödre és a bal szélen álló tár a másodiké. Kezdéskor minden gödörben ugyanannyi golyó van; az első játékos kezd.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Vetés.&lt;/b&gt; Aki lép, egyik saját gödréből kiveszi az összes golyót, és egyenként elveti őket a következő gödrökbe, az óramutató járásával ellentétes irányban: lent balról jobbra, fent jobbról balra, körbe. A vetés a tárakat kihagyja; az ellenfél gödreibe is jut golyó. Ha a gödörben 12 vagy több golyó volt, a vetés körbeér, és a kiürített gödör is kap golyót, mint a többi.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Újra lép, aki a tárába vet.&lt;/b&gt; Ha a lépés utolsó golyója a saját tára utáni első gödörbe esne (az első játékosnak a felső sor jobb szélső, a másodiknak az alsó sor bal szélső gödrébe), akkor helyette a saját tárába kerül, és ugyanő lép újra. Máskor a másik játékos következik.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Nincs ütés.&lt;/b&gt; Golyót elvenni nem lehet; a tárba csak így, egy lépés utolsó golyójaként kerül golyó.&lt;/p&gt;&lt;p&gt;&lt;b&gt;A játszma vége.&lt;/b&gt; A játszma véget ér, amikor a soron következő játékos minden gödre üres: nincs mit elvetnie.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Csak a tárak számítanak.&lt;/b&gt; Az nyer, akinek a tárában több golyó van; a gödrökben maradt golyók senkinek sem számítanak. Egyenlő tárak: döntetlen.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Semmi sem vész el.&lt;/b&gt; A visszavonás (Ctrl+Z) az új játékot és a megnyitást is visszavonja. A táblán álló játszma megmarad: a következő indításkor egy Ctrl+Z visszahozza.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Billentyűk.&lt;/b&gt; 1–6: a soron lévő játékos gödrei vetési sorrendben (a képen a számok); balra és jobbra nyíl: a jel a játszható gödrök között; Enter vagy szóköz: a jelölt gödör; Esc: a lépés azonnal végigmegy; Ctrl+N vagy F2: új játék; Ctrl+Z: a lépés visszavonása; Ctrl+Shift+Z vagy Ctrl+Y: újra; Ctrl+S: mentés; Ctrl+O: megnyitás; Ctrl+T: tipp, a mester lépése; Ctrl+L: a lépések listája (benne fel és le nyíl: a lépések állásai); F1: a szabályok; F10 vagy Alt: a menüsor; Ctrl+Q: kilépés.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;i&gt;The picture shows the number of each pit in its own row, the two stores, and the arrow: the direction of sowing.&lt;/i&gt;&lt;/p&gt;&lt;p&gt;Two play. The six pits of the bottom row and the store on the right belong to the first player, the six pits of the top row and the store on the left to the second. At the start every pit holds the same number of balls; the first player begins.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Sowing.&lt;/b&gt; The player to move takes all the balls out of one of his pits and sows them one by one into the following pits, counterclockwise: left to right below, right to left above, round and round. Sowing passes the stores by; the opponent&apos;s pits get balls too. If the pit held 12 balls or more, the sowing comes round and the emptied pit gets a ball too, like the others.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Sow into your store and move again.&lt;/b&gt; If the last ball of a move would fall into the first pit after the player&apos;s own store (for the first player the rightmost pit of the top row, for the second the leftmost pit of the bottom row), it goes into his own store instead, and he moves again. Otherwise the other player is next.&lt;/p&gt;&lt;p&gt;&lt;b&gt;No captures.&lt;/b&gt; No ball can be taken; a ball gets into a store only this way, as the last ball of a move.&lt;/p&gt;&lt;p&gt;&lt;b&gt;The end of the game.&lt;/b&gt; The game ends when every pit of the player to move is empty: he has nothing to sow.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Only the stores count.&lt;/b&gt; The player with more balls in his store wins; the balls left in the pits count for nobody. Equal stores: a draw.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Nothing is lost.&lt;/b&gt; Undo (Ctrl+Z) takes back a new game and an opened one too. The game on the board is kept: at the next start one Ctrl+Z brings it back.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Keys.&lt;/b&gt; 1–6: the pits of the player to move in sowing order (the numbers in the picture); Left and Right arrows: the mark among the pits that can be played; Enter or Space: the marked pit; Esc: the move goes through at once; Ctrl+N or F2: new game; Ctrl+Z: undo the move; Ctrl+Shift+Z or Ctrl+Y: redo; Ctrl+S: save; Ctrl+O: open; Ctrl+T: hint, the master&apos;s move; Ctrl+L: the list of moves (in it the Up and Down arrows: the moves&apos; positions); F1: the rules; F10 or Alt: the menu bar; Ctrl+Q: quit.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>TStatisticsForm</name>
    <message>
        <source>Ellenfél</source>
        <translation>Opponent</translation>
    </message>
    <message>
        <source>Győzelem</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>Döntetlen</source>
        <translation>Drawn</translation>
    </message>
    <message>
        <source>Vereség</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Legjobb tár</source>
        <translation>Best store</translation>
    </message>
    <message>
        <source>Átlagos tár</source>
        <translation>Mean store</translation>
    </message>
    <message>
        <source>Leghosszabb győzelmi sorozat</source>
        <translation>Longest winning streak</translation>
    </message>
    <message>
        <source>Másik játékos</source>
        <translation>Another player</translation>
    </message>
    <message>
        <source>Hálózati játékos</source>
        <translation>Network player</translation>
    </message>
    <message>
        <source>Statisztika</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>A számítógép ellen az ember eredménye számít, két ember játékában az 1. játékosé (most: %1).</source>
        <translation>Against the computer the human&apos;s results count; between two humans, the first player&apos;s (now: %1).</translation>
    </message>
    <message>
        <source>&amp;Nullázás…</source>
        <translation>&amp;Reset…</translation>
    </message>
    <message>
        <source>&amp;Bezárás</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Minden eddigi játszma eredménye elvész. Nullázod a statisztikát?</source>
        <translation>The results of every game so far will be lost. Reset the statistics?</translation>
    </message>
    <message>
        <source>A statisztika nem nullázható:
%1</source>
        <translation>The statistics cannot be reset:
%1</translation>
    </message>
</context>
<context>
    <name>TViewMenu</name>
    <message>
        <source>&amp;Nézet</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Számok mutatása</source>
        <translation>Show ball &amp;counts</translation>
    </message>
    <message>
        <source>&amp;Gyors golyók</source>
        <translation>&amp;Fast balls</translation>
    </message>
    <message>
        <source>&amp;Hang</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>&amp;Utolsó lépés jelölése</source>
        <translation>Mark the &amp;last move</translation>
    </message>
    <message>
        <source>N&amp;yelv</source>
        <translation>L&amp;anguage</translation>
    </message>
    <message>
        <source>A &amp;rendszer nyelve</source>
        <translation>&amp;System language</translation>
    </message>
    <message>
        <source>&amp;Lépések</source>
        <translation>&amp;Moves</translation>
    </message>
    <message>
        <source>&amp;Állapotsor</source>
        <translation>Status &amp;bar</translation>
    </message>
    <message>
        <source>&amp;Elemzés</source>
        <translation>A&amp;nalysis</translation>
    </message>
</context>
<context>
    <name>Title</name>
    <message>
        <source>Mirvel – %1 lép</source>
        <translation>Mirvel – %1 to move</translation>
    </message>
    <message>
        <source>Mirvel – %1 újra lép</source>
        <translation>Mirvel – %1 moves again</translation>
    </message>
    <message>
        <source>Mirvel – %1 (számítógép) lép</source>
        <translation>Mirvel – %1 (computer) to move</translation>
    </message>
    <message>
        <source>Mirvel – %1 (számítógép) újra lép</source>
        <translation>Mirvel – %1 (computer) moves again</translation>
    </message>
    <message>
        <source>Mirvel – %1</source>
        <translation>Mirvel – %1</translation>
    </message>
    <message>
        <source>Mirvel – %1 lép (hálózat)</source>
        <translation>Mirvel – %1 to move (network)</translation>
    </message>
    <message>
        <source>Mirvel – %1 újra lép (hálózat)</source>
        <translation>Mirvel – %1 moves again (network)</translation>
    </message>
    <message>
        <source>Mirvel – Bemutató: %1 lép</source>
        <translation>Mirvel – Demo: %1 to move</translation>
    </message>
</context>
</TS>
