<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>arkvel::Core</name>
    <message>
        <source>The archiver cannot be found: the folder holding the program is not known.</source>
        <translation>Das Archivprogramm wurde nicht gefunden: Der Ordner des Programms ist unbekannt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a double quote.</source>
        <translation>„%1“ kann nicht an das Archivprogramm übergeben werden: Es enthält ein doppeltes Anführungszeichen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a control character.</source>
        <translation>„%1“ kann nicht an das Archivprogramm übergeben werden: Es enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be determined: %1.</source>
        <translation>Das Konsolenfenster kann nicht geöffnet werden, da der aktuelle Ordner nicht bestimmt werden kann: %1.</translation>
    </message>
    <message>
        <source>exited at once with status %1</source>
        <translation>wurde sofort mit Status %1 beendet</translation>
    </message>
    <message>
        <source>ended at once by signal %1</source>
        <translation>wurde sofort durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>ended at once</source>
        <translation>wurde sofort beendet</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>%1 started but never ran the console</source>
        <translation>%1 startete, führte die Konsole aber nie aus</translation>
    </message>
    <message>
        <source>No terminal emulator was found to open the console window; tried %1.</source>
        <translation>Es wurde kein Terminalemulator gefunden, der das Konsolenfenster öffnen kann; versucht: %1.</translation>
    </message>
    <message>
        <source>%1 were not found</source>
        <translation>%1 wurden nicht gefunden</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>No terminal emulator could open the console window: %1.</source>
        <translation>Kein Terminalemulator konnte das Konsolenfenster öffnen: %1.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the folder holding the program is not known.</source>
        <translation>Das Konsolenfenster kann nicht geöffnet werden, da der Ordner des Programms unbekannt ist.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the program %1 is missing or cannot be run.</source>
        <translation>Das Konsolenfenster kann nicht geöffnet werden, da das Programm %1 fehlt oder nicht ausführbar ist.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be read: %1.</source>
        <translation>Das Konsolenfenster kann nicht geöffnet werden, da der aktuelle Ordner nicht lesbar ist: %1.</translation>
    </message>
    <message>
        <source>The system folder holding cmd.exe could not be found: %1.</source>
        <translation>Der Systemordner mit cmd.exe wurde nicht gefunden: %1.</translation>
    </message>
    <message>
        <source>Could not start %1 to run %2: %3.</source>
        <translation>%1 konnte nicht gestartet werden, um %2 auszuführen: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written in the console&apos;s code page %1.</source>
        <translation>Der Befehl lässt sich nicht in der Codepage %1 der Konsole schreiben.</translation>
    </message>
    <message>
        <source>it is not valid text</source>
        <translation>es ist kein gültiger Text</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; is not in the console&apos;s code page %2</source>
        <translation>das Zeichen „%1“ fehlt in der Codepage %2 der Konsole</translation>
    </message>
    <message>
        <source>The console window cannot be opened because its copy of the run script, %1, cannot be written: %2.</source>
        <translation>Das Konsolenfenster kann nicht geöffnet werden, da seine Kopie des Skripts, %1, nicht geschrieben werden kann: %2.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a double quote, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>Der Ordner des Programms, %1, enthält ein doppeltes Anführungszeichen, das eine Befehlszeile nicht tragen kann. Archivprogramm und Konsole können von dort nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a control character, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>Der Ordner des Programms, %1, enthält ein Steuerzeichen, das eine Befehlszeile nicht tragen kann. Archivprogramm und Konsole können von dort nicht gestartet werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: %2.</source>
        <translation>„%1“ kann nicht an das Archivprogramm übergeben werden: %2.</translation>
    </message>
    <message>
        <source>the current folder</source>
        <translation>dem aktuellen Ordner</translation>
    </message>
    <message>
        <source>Could not write %1 in %2: %3.</source>
        <translation>%1 konnte nicht in %2 geschrieben werden: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written into the run script: it is not valid UTF-8 text.</source>
        <translation>Der Befehl kann nicht in das Skript geschrieben werden: Er ist kein gültiger UTF-8-Text.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
</context>
<context>
    <name>arkvel::app::CommandLine</name>
    <message>
        <source>Arkvel Archiver: create, extract and list qzm archives with the console archiver qzm0969.exe.

With an archive (*.qzm), opens the extract wizard at it; with a folder or files of one folder, opens the create wizard with them as the sources.</source>
        <translation>Arkvel Archiver: QZM-Archive mit dem Konsolen-Archivierer qzm0969.exe erstellen, entpacken und auflisten.

Mit einem Archiv (*.qzm) öffnet es den Entpacken-Assistenten bei diesem Archiv; mit einem Ordner oder Dateien aus einem Ordner den Erstellen-Assistenten mit ihnen als Quelle.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Die Version des Programms anzeigen.</translation>
    </message>
    <message>
        <source>An archive, a folder, or files of one folder.</source>
        <translation>Ein Archiv, ein Ordner oder Dateien aus einem Ordner.</translation>
    </message>
    <message>
        <source>[paths...]</source>
        <translation>[Pfade...]</translation>
    </message>
    <message>
        <source>Try &apos;arkvel --help&apos;.</source>
        <translation>Mehr dazu mit &apos;arkvel --help&apos;.</translation>
    </message>
    <message>
        <source>Extract each archive into its own folder, keeping its stored folders.</source>
        <translation>Jedes Archiv in seinen eigenen Ordner entpacken, mit seinen gespeicherten Ordnern.</translation>
    </message>
    <message>
        <source>Extract each archive into a new folder beside it named after it (photos.qzm into photos/), keeping its stored folders.</source>
        <translation>Jedes Archiv in einen neuen, nach ihm benannten Ordner daneben entpacken (photos.qzm nach photos/), mit seinen gespeicherten Ordnern.</translation>
    </message>
    <message>
        <source>List each archive in a console window.</source>
        <translation>Den Inhalt jedes Archivs in einem Konsolenfenster auflisten.</translation>
    </message>
    <message>
        <source>Test each archive with the archiver, in a console window.</source>
        <translation>Jedes Archiv mit dem Archivprogramm in einem Konsolenfenster testen.</translation>
    </message>
    <message>
        <source>Open the create wizard with the paths as its sources, the archive beside them named after the first.</source>
        <translation>Den Assistenten zum Erstellen mit diesen Pfaden als Quellen öffnen; das Archiv liegt daneben und ist nach dem ersten benannt.</translation>
    </message>
    <message>
        <source>%1 cannot be given together.</source>
        <translation>%1 können nicht zusammen angegeben werden.</translation>
    </message>
    <message>
        <source>%1 needs at least one path.</source>
        <translation>%1 braucht mindestens einen Pfad.</translation>
    </message>
</context>
<context>
    <name>arkvel::app::OneClick</name>
    <message>
        <source>%1 is no archive (*.qzm).</source>
        <translation>%1 ist kein Archiv (*.qzm).</translation>
    </message>
    <message>
        <source>Nothing is extracted into the folder %1: it is read-only or belongs to another user. Choose another folder with Extract Archive.</source>
        <translation>In den Ordner %1 wird nichts entpackt: Er ist schreibgeschützt oder gehört einem anderen Benutzer. Wählen Sie mit „Archiv entpacken“ einen anderen Ordner.</translation>
    </message>
    <message>
        <source>run.bat is kept in %1, since %2 is read-only or belongs to another user</source>
        <translation>run.bat liegt in %1, da %2 schreibgeschützt ist oder einem anderen Benutzer gehört</translation>
    </message>
</context>
<context>
    <name>arkvel::app::Wiring</name>
    <message>
        <source>Looking up</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>%1 does not answer yet.
The action goes on once it does.</source>
        <translation>%1 antwortet noch nicht.
Der Vorgang geht weiter, sobald es antwortet.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::DriveList</name>
    <message>
        <source>not responding</source>
        <translation>reagiert nicht</translation>
    </message>
    <message>
        <source>not ready</source>
        <translation>nicht bereit</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FileNameModel</name>
    <message>
        <source>This name is not valid text, so it cannot be used. Rename the file to use it.</source>
        <translation>Dieser Name ist kein gültiger Text und kann daher nicht verwendet werden. Benennen Sie die Datei um, um sie zu verwenden.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderChooser</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read.</source>
        <translation>Das Laufwerk %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Reading folder</source>
        <translation>Ordner wird gelesen</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.
The action goes on once its list is complete.</source>
        <translation>Der Ordner %1 wird noch gelesen.
Der Vorgang geht weiter, sobald seine Liste vollständig ist.</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Wird gelesen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>Der Name %1 ist kein gültiger Text und kann daher nicht verwendet werden. Bitte benennen Sie ihn um.</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.</source>
        <translation>Der Ordner %1 wird noch gelesen.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderList</name>
    <message>
        <source>open folder %1</source>
        <translation>geöffneter Ordner %1</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderModel</name>
    <message>
        <source>This name is not valid text, so the folder cannot be used. Rename it to use it.</source>
        <translation>Dieser Name ist kein gültiger Text, daher kann der Ordner nicht verwendet werden. Benennen Sie ihn um, um ihn zu verwenden.</translation>
    </message>
    <message>
        <source>name not valid text, cannot be used</source>
        <translation>Name kein gültiger Text, nicht verwendbar</translation>
    </message>
    <message>
        <source>open folder %1</source>
        <translation>geöffneter Ordner %1</translation>
    </message>
</context>
<context>
    <name>arkvel::create::NameCheck</name>
    <message>
        <source>The file name must not contain a double quote (&quot;).</source>
        <translation>Der Dateiname darf kein doppeltes Anführungszeichen (&quot;) enthalten.</translation>
    </message>
    <message>
        <source>The file name must not contain the control character U+%1.</source>
        <translation>Der Dateiname darf das Steuerzeichen U+%1 nicht enthalten.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmOptionen</name>
    <message>
        <source>Bas&amp;ic</source>
        <translation>Ein&amp;fach</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>I&amp;mproved</source>
        <translation>Bess&amp;er</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>Besser</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>Star&amp;k</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Options for Archive</source>
        <translation>Archivoptionen</translation>
    </message>
    <message>
        <source>Encription</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>Übe&amp;rnehmen</translation>
    </message>
    <message>
        <source>Apply Encription</source>
        <translation>Verschlüsselung übernehmen</translation>
    </message>
    <message>
        <source>Compressionrate</source>
        <translation>Kompression</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Über&amp;nehmen</translation>
    </message>
    <message>
        <source>Apply Compressionrate</source>
        <translation>Kompression übernehmen</translation>
    </message>
    <message>
        <source>Multivolume</source>
        <translation>Mehrteiliges Archiv</translation>
    </message>
    <message>
        <source>Volumesi&amp;ze (KB):</source>
        <translation>Teil&amp;größe (KB):</translation>
    </message>
    <message>
        <source>App&amp;ly</source>
        <translation>Überne&amp;hmen</translation>
    </message>
    <message>
        <source>Apply Multivolume</source>
        <translation>Aufteilung übernehmen</translation>
    </message>
    <message>
        <source>e.g. floppy disk 1420 KB</source>
        <translation>z. B. Diskette 1420 KB</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; Zur&amp;ück</translation>
    </message>
    <message>
        <source>Nothing selected!</source>
        <translation>Nichts ausgewählt!</translation>
    </message>
    <message>
        <source>Archive will be encripted with %1</source>
        <translation>Das Archiv wird mit %1 verschlüsselt</translation>
    </message>
    <message>
        <source>Compressionrate is set to %1</source>
        <translation>Die Kompression ist auf %1 eingestellt</translation>
    </message>
    <message>
        <source>Mulivolumesize of %1 KB is selected!</source>
        <translation>Eine Teilgröße von %1 KB ist ausgewählt!</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmQuell</name>
    <message>
        <source>Select source</source>
        <translation>Quelle auswählen</translation>
    </message>
    <message>
        <source>source folder box</source>
        <translation>Bereich Quellordner</translation>
    </message>
    <message>
        <source>source file(s) box</source>
        <translation>Bereich Quelldatei(en)</translation>
    </message>
    <message>
        <source>source &amp;folder</source>
        <translation>Quell&amp;ordner</translation>
    </message>
    <message>
        <source>source fil&amp;e(s)</source>
        <translation>Quell&amp;datei(en)</translation>
    </message>
    <message>
        <source>include &amp;subfolders</source>
        <translation>&amp;Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>source folder: drive</source>
        <translation>Quellordner: Laufwerk</translation>
    </message>
    <message>
        <source>source folder: folder</source>
        <translation>Quellordner: Ordner</translation>
    </message>
    <message>
        <source>source file(s)</source>
        <translation>Quelldatei(en)</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>Archiv &amp;erstellen</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmZiel</name>
    <message>
        <source>Create Archive</source>
        <translation>Archiv erstellen</translation>
    </message>
    <message>
        <source>&amp;target folder for Archive:</source>
        <translation>&amp;Zielordner für Archiv:</translation>
    </message>
    <message>
        <source>&amp;filename:</source>
        <translation>&amp;Dateiname:</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>file suffix (.qzm) isn&apos;t needed.</source>
        <translation>Die Endung (.qzm) ist nicht nötig.</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>target folder for Archive: drive</source>
        <translation>Zielordner für Archiv: Laufwerk</translation>
    </message>
    <message>
        <source>target folder for Archive: folder</source>
        <translation>Zielordner für Archiv: Ordner</translation>
    </message>
    <message>
        <source>Please enter filename!</source>
        <translation>Bitte Dateinamen eingeben!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ArchiveChooser</name>
    <message>
        <source>&amp;Open Archive:</source>
        <translation>&amp;Archiv:</translation>
    </message>
    <message>
        <source>Open Archive: drive</source>
        <translation>Archiv öffnen: Laufwerk</translation>
    </message>
    <message>
        <source>Open Archive: folder</source>
        <translation>Archiv öffnen: Ordner</translation>
    </message>
    <message>
        <source>Open Archive: file</source>
        <translation>Archiv öffnen: Datei</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ExtractWizard</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmLOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Archiv öffnen</translation>
    </message>
    <message>
        <source>&amp;List it!</source>
        <translation>Auf&amp;listen!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Archiv öffnen</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmXtra</name>
    <message>
        <source>Extract to?</source>
        <translation>Entpacken nach?</translation>
    </message>
    <message>
        <source>E&amp;xtract to:</source>
        <translation>Entpacken &amp;nach:</translation>
    </message>
    <message>
        <source>&amp;actual folder</source>
        <translation>a&amp;ktueller Ordner</translation>
    </message>
    <message>
        <source>save &amp;full path info</source>
        <translation>&amp;Pfade beibehalten</translation>
    </message>
    <message>
        <source>&amp;Extract it!</source>
        <translation>&amp;Entpacken!</translation>
    </message>
    <message>
        <source>Extract to: drive</source>
        <translation>Entpacken nach: Laufwerk</translation>
    </message>
    <message>
        <source>Extract to: folder</source>
        <translation>Entpacken nach: Ordner</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::Console</name>
    <message>
        <source>Create %1</source>
        <extracomment>The console window&apos;s title and heading; %1 is one archive or several, separated by commas.</extracomment>
        <translation>Erstellen: %1</translation>
    </message>
    <message>
        <source>Extract %1</source>
        <translation>Entpacken: %1</translation>
    </message>
    <message>
        <source>List %1</source>
        <translation>Auflisten: %1</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Testen: %1</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::PathRequest</name>
    <message>
        <source>the source step takes one folder or files of one folder.</source>
        <translation>Als Quelle dient ein Ordner oder Dateien aus einem Ordner.</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>Der Name %1 ist kein gültiger Text und kann daher nicht verwendet werden. Bitte benennen Sie ihn um.</translation>
    </message>
    <message>
        <source>Nothing was given to open.</source>
        <translation>Es wurde nichts zum Öffnen angegeben.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 and %2 are two folders: %3</source>
        <translation>%1 und %2 sind zwei Ordner: %3</translation>
    </message>
    <message>
        <source>%1 is a folder and %2 a file: %3</source>
        <translation>%1 ist ein Ordner und %2 eine Datei: %3</translation>
    </message>
    <message>
        <source>%1 and %2 lie in different folders: %3</source>
        <translation>%1 und %2 liegen in verschiedenen Ordnern: %3</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
    <message>
        <source>%1 is %2, not a file or folder, so it cannot be used.</source>
        <translation>%1 ist %2, keine Datei und kein Ordner, und kann daher nicht verwendet werden.</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmHaupt</name>
    <message>
        <source>Extract %1</source>
        <translation>%1 entpacken</translation>
    </message>
    <message>
        <source>Create an archive of the folder %1</source>
        <translation>Archiv aus dem Ordner %1 erstellen</translation>
    </message>
    <message>
        <source>Create an archive of %1</source>
        <translation>Archiv aus %1 erstellen</translation>
    </message>
    <message numerus="yes">
        <source>Create an archive of %n files</source>
        <translation>
            <numerusform>Archiv aus %n Datei erstellen</numerusform>
            <numerusform>Archiv aus %n Dateien erstellen</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Archive picture</source>
        <translation>Bild: Archiv erstellen</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>Archiv &amp;erstellen</translation>
    </message>
    <message>
        <source>Extract Archive picture</source>
        <translation>Bild: Archiv entpacken</translation>
    </message>
    <message>
        <source>&amp;Extract Archive</source>
        <translation>Archiv e&amp;ntpacken</translation>
    </message>
    <message>
        <source>List Archive picture</source>
        <translation>Bild: Archiv auflisten</translation>
    </message>
    <message>
        <source>&amp;List Archive</source>
        <translation>Archiv &amp;auflisten</translation>
    </message>
    <message>
        <source>GUI coded and designed by</source>
        <translation>GUI-Entwurf und -Code von</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>Arkvel-Mitwirkende</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Bild: Arkvel Archiver</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Functions</source>
        <translation>&amp;Funktionen</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Funktionen</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Looking the files up...</source>
        <translation>Dateien werden gesucht...</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmInfo</name>
    <message>
        <source>Infos to Arkvel Archiver</source>
        <translation>Infos zu Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Bild: Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. It was made to ease building archives.</source>
        <translation>Arkvel Archiver ist die grafische Oberfläche für den QZM Archiver, der nur eine Konsolenschnittstelle hat. Er wurde gemacht, um das Erstellen von Archiven zu erleichtern.</translation>
    </message>
    <message>
        <source>Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors.</source>
        <translation>Konsolen-Archivierer: QZM Archiver (qzm0969.exe), von den Autoren des QZM Archiver.</translation>
    </message>
    <message>
        <source>design and codings:</source>
        <translation>Entwurf und Programmierung:</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>Arkvel-Mitwirkende</translation>
    </message>
    <message>
        <source>special thanks to:</source>
        <translation>besonderer Dank an:</translation>
    </message>
    <message>
        <source>everyone who tested it</source>
        <translation>alle Tester</translation>
    </message>
    <message>
        <source>the QZM Archiver authors</source>
        <translation>die QZM-Autoren</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
</context>
</TS>
