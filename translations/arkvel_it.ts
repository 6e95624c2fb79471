<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>arkvel::Core</name>
    <message>
        <source>The archiver cannot be found: the folder holding the program is not known.</source>
        <translation>Impossibile trovare l'archiviatore: la cartella del programma non è nota.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a double quote.</source>
        <translation>«%1» non può essere passato all'archiviatore: contiene un doppio apice.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a control character.</source>
        <translation>«%1» non può essere passato all'archiviatore: contiene un carattere di controllo.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be determined: %1.</source>
        <translation>Impossibile aprire la finestra della console perché non si può determinare la cartella corrente: %1.</translation>
    </message>
    <message>
        <source>exited at once with status %1</source>
        <translation>è terminato subito con lo stato %1</translation>
    </message>
    <message>
        <source>ended at once by signal %1</source>
        <translation>è stato terminato subito dal segnale %1</translation>
    </message>
    <message>
        <source>ended at once</source>
        <translation>è terminato subito</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 non è stato avviato</translation>
    </message>
    <message>
        <source>%1 started but never ran the console</source>
        <translation>%1 è partito ma non ha mai eseguito la console</translation>
    </message>
    <message>
        <source>No terminal emulator was found to open the console window; tried %1.</source>
        <translation>Non è stato trovato alcun emulatore di terminale per aprire la finestra della console; provati: %1.</translation>
    </message>
    <message>
        <source>%1 were not found</source>
        <translation>%1 non sono stati trovati</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> e </translation>
    </message>
    <message>
        <source>No terminal emulator could open the console window: %1.</source>
        <translation>Nessun emulatore di terminale ha potuto aprire la finestra della console: %1.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the folder holding the program is not known.</source>
        <translation>Impossibile aprire la finestra della console perché la cartella del programma non è nota.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the program %1 is missing or cannot be run.</source>
        <translation>Impossibile aprire la finestra della console perché il programma %1 manca o non può essere eseguito.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be read: %1.</source>
        <translation>Impossibile aprire la finestra della console perché la cartella corrente non è leggibile: %1.</translation>
    </message>
    <message>
        <source>The system folder holding cmd.exe could not be found: %1.</source>
        <translation>Impossibile trovare la cartella di sistema che contiene cmd.exe: %1.</translation>
    </message>
    <message>
        <source>Could not start %1 to run %2: %3.</source>
        <translation>Impossibile avviare %1 per eseguire %2: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written in the console&apos;s code page %1.</source>
        <translation>Il comando non può essere scritto nella tabella codici %1 della console.</translation>
    </message>
    <message>
        <source>it is not valid text</source>
        <translation>non è un testo valido</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; is not in the console&apos;s code page %2</source>
        <translation>il carattere «%1» non è nella tabella codici %2 della console</translation>
    </message>
    <message>
        <source>The console window cannot be opened because its copy of the run script, %1, cannot be written: %2.</source>
        <translation>Impossibile aprire la finestra della console perché non si può scrivere la sua copia dello script, %1: %2.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a double quote, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>La cartella del programma, %1, contiene un doppio apice, che una riga di comando non può contenere. L'archiviatore e la console non possono essere avviati da lì.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a control character, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>La cartella del programma, %1, contiene un carattere di controllo, che una riga di comando non può contenere. L'archiviatore e la console non possono essere avviati da lì.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: %2.</source>
        <translation>«%1» non può essere passato all'archiviatore: %2.</translation>
    </message>
    <message>
        <source>the current folder</source>
        <translation>la cartella corrente</translation>
    </message>
    <message>
        <source>Could not write %1 in %2: %3.</source>
        <translation>Impossibile scrivere %1 in %2: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written into the run script: it is not valid UTF-8 text.</source>
        <translation>Il comando non può essere scritto nello script: non è un testo UTF-8 valido.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>errore %1</translation>
    </message>
</context>
<context>
    <name>arkvel::app::CommandLine</name>
    <message>
        <source>Arkvel Archiver: create, extract and list qzm archives with the console archiver qzm0969.exe.

With an archive (*.qzm), opens the extract wizard at it; with a folder or files of one folder, opens the create wizard with them as the sources.</source>
        <translation>Arkvel Archiver: crea, estrae ed elenca archivi qzm con l&apos;archiviatore a console qzm0969.exe.

Con un archivio (*.qzm), apre la procedura di estrazione su di esso; con una cartella o file di una stessa cartella, apre la procedura di creazione con essi come origine.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Mostra questo aiuto.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Mostra la versione del programma.</translation>
    </message>
    <message>
        <source>An archive, a folder, or files of one folder.</source>
        <translation>Un archivio, una cartella o file di una stessa cartella.</translation>
    </message>
    <message>
        <source>[paths...]</source>
        <translation>[percorsi...]</translation>
    </message>
    <message>
        <source>Try &apos;arkvel --help&apos;.</source>
        <translation>Prova «arkvel --help».</translation>
    </message>
    <message>
        <source>Extract each archive into its own folder, keeping its stored folders.</source>
        <translation>Estrarre ogni archivio nella propria cartella, mantenendo le cartelle salvate.</translation>
    </message>
    <message>
        <source>Extract each archive into a new folder beside it named after it (photos.qzm into photos/), keeping its stored folders.</source>
        <translation>Estrarre ogni archivio in una nuova cartella accanto con il suo nome (photos.qzm in photos/), mantenendo le cartelle salvate.</translation>
    </message>
    <message>
        <source>List each archive in a console window.</source>
        <translation>Elencare il contenuto di ogni archivio in una finestra della console.</translation>
    </message>
    <message>
        <source>Test each archive with the archiver, in a console window.</source>
        <translation>Verificare ogni archivio con l&apos;archiviatore, in una finestra della console.</translation>
    </message>
    <message>
        <source>Open the create wizard with the paths as its sources, the archive beside them named after the first.</source>
        <translation>Aprire la procedura di creazione con questi percorsi come origini e l&apos;archivio accanto, con il nome del primo.</translation>
    </message>
    <message>
        <source>%1 cannot be given together.</source>
        <translation>%1 non possono essere indicati insieme.</translation>
    </message>
    <message>
        <source>%1 needs at least one path.</source>
        <translation>%1 richiede almeno un percorso.</translation>
    </message>
</context>
<context>
    <name>arkvel::app::OneClick</name>
    <message>
        <source>%1 is no archive (*.qzm).</source>
        <translation>%1 non è un archivio (*.qzm).</translation>
    </message>
    <message>
        <source>Nothing is extracted into the folder %1: it is read-only or belongs to another user. Choose another folder with Extract Archive.</source>
        <translation>Nella cartella %1 non viene estratto nulla: è di sola lettura o appartiene a un altro utente. Scegliere un&apos;altra cartella con «Estrai archivio».</translation>
    </message>
    <message>
        <source>run.bat is kept in %1, since %2 is read-only or belongs to another user</source>
        <translation>run.bat è tenuto in %1, perché %2 è di sola lettura o appartiene a un altro utente</translation>
    </message>
</context>
<context>
    <name>arkvel::app::Wiring</name>
    <message>
        <source>Looking up</source>
        <translation>Ricerca</translation>
    </message>
    <message>
        <source>%1 does not answer yet.
The action goes on once it does.</source>
        <translation>%1 non risponde ancora.
L&apos;azione prosegue non appena risponde.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::DriveList</name>
    <message>
        <source>not responding</source>
        <translation>non risponde</translation>
    </message>
    <message>
        <source>not ready</source>
        <translation>non pronta</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FileNameModel</name>
    <message>
        <source>This name is not valid text, so it cannot be used. Rename the file to use it.</source>
        <translation>Questo nome non è un testo valido, quindi non può essere usato. Rinomina il file per usarlo.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderChooser</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Impossibile leggere la cartella %1.</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read.</source>
        <translation>Impossibile leggere l&apos;unità %1.</translation>
    </message>
    <message>
        <source>Reading folder</source>
        <translation>Lettura cartella</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.
The action goes on once its list is complete.</source>
        <translation>La cartella %1 è ancora in lettura.
L&apos;azione proseguirà quando il suo elenco sarà completo.</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lettura</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>Il nome %1 non è un testo valido, quindi non può essere usato. Rinominalo.</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.</source>
        <translation>La cartella %1 è ancora in lettura.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderList</name>
    <message>
        <source>open folder %1</source>
        <translation>cartella aperta %1</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderModel</name>
    <message>
        <source>This name is not valid text, so the folder cannot be used. Rename it to use it.</source>
        <translation>Questo nome non è un testo valido, quindi la cartella non può essere usata. Rinominala per usarla.</translation>
    </message>
    <message>
        <source>name not valid text, cannot be used</source>
        <translation>nome non valido, non utilizzabile</translation>
    </message>
    <message>
        <source>open folder %1</source>
        <translation>cartella aperta %1</translation>
    </message>
</context>
<context>
    <name>arkvel::create::NameCheck</name>
    <message>
        <source>The file name must not contain a double quote (&quot;).</source>
        <translation>Il nome del file non deve contenere virgolette doppie (&quot;).</translation>
    </message>
    <message>
        <source>The file name must not contain the control character U+%1.</source>
        <translation>Il nome del file non deve contenere il carattere di controllo U+%1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmOptionen</name>
    <message>
        <source>Bas&amp;ic</source>
        <translation>Bas&amp;e</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>I&amp;mproved</source>
        <translation>&amp;Migliore</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>Migliore</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>A&amp;vanzata</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzata</translation>
    </message>
    <message>
        <source>Options for Archive</source>
        <translation>Opzioni archivio</translation>
    </message>
    <message>
        <source>Encription</source>
        <translation>Cifratura</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>A&amp;pplica</translation>
    </message>
    <message>
        <source>Apply Encription</source>
        <translation>Applica cifratura</translation>
    </message>
    <message>
        <source>Compressionrate</source>
        <translation>Compressione</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Appl&amp;ica</translation>
    </message>
    <message>
        <source>Apply Compressionrate</source>
        <translation>Applica compressione</translation>
    </message>
    <message>
        <source>Multivolume</source>
        <translation>Multivolume</translation>
    </message>
    <message>
        <source>Volumesi&amp;ze (KB):</source>
        <translation>&amp;Dim. volume (KB):</translation>
    </message>
    <message>
        <source>App&amp;ly</source>
        <translation>App&amp;lica</translation>
    </message>
    <message>
        <source>Apply Multivolume</source>
        <translation>Applica multivolume</translation>
    </message>
    <message>
        <source>e.g. floppy disk 1420 KB</source>
        <translation>es. dischetto 1420 KB</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; Indiet&amp;ro</translation>
    </message>
    <message>
        <source>Nothing selected!</source>
        <translation>Nessuna selezione!</translation>
    </message>
    <message>
        <source>Archive will be encripted with %1</source>
        <translation>L&apos;archivio sarà cifrato con %1</translation>
    </message>
    <message>
        <source>Compressionrate is set to %1</source>
        <translation>Compressione impostata su %1</translation>
    </message>
    <message>
        <source>Mulivolumesize of %1 KB is selected!</source>
        <translation>Dimensione volume di %1 KB selezionata!</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmQuell</name>
    <message>
        <source>Select source</source>
        <translation>Seleziona origine</translation>
    </message>
    <message>
        <source>source folder box</source>
        <translation>riquadro cartella di origine</translation>
    </message>
    <message>
        <source>source file(s) box</source>
        <translation>riquadro file di origine</translation>
    </message>
    <message>
        <source>source &amp;folder</source>
        <translation>cartella di &amp;origine</translation>
    </message>
    <message>
        <source>source fil&amp;e(s)</source>
        <translation>&amp;file di origine</translation>
    </message>
    <message>
        <source>include &amp;subfolders</source>
        <translation>includi &amp;sottocartelle</translation>
    </message>
    <message>
        <source>source folder: drive</source>
        <translation>cartella di origine: unità</translation>
    </message>
    <message>
        <source>source folder: folder</source>
        <translation>cartella di origine: cartella</translation>
    </message>
    <message>
        <source>source file(s)</source>
        <translation>file di origine</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Indietro</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Crea archivio</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Impossibile leggere la cartella %1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmZiel</name>
    <message>
        <source>Create Archive</source>
        <translation>Crea archivio</translation>
    </message>
    <message>
        <source>&amp;target folder for Archive:</source>
        <translation>cartella di &amp;destinazione:</translation>
    </message>
    <message>
        <source>&amp;filename:</source>
        <translation>&amp;nome file:</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opzioni</translation>
    </message>
    <message>
        <source>file suffix (.qzm) isn&apos;t needed.</source>
        <translation>l&apos;estensione (.qzm) non serve.</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Avanti &gt;</translation>
    </message>
    <message>
        <source>target folder for Archive: drive</source>
        <translation>cartella di destinazione: unità</translation>
    </message>
    <message>
        <source>target folder for Archive: folder</source>
        <translation>cartella di destinazione: cartella</translation>
    </message>
    <message>
        <source>Please enter filename!</source>
        <translation>Inserisci il nome del file!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ArchiveChooser</name>
    <message>
        <source>&amp;Open Archive:</source>
        <translation>A&amp;rchivio:</translation>
    </message>
    <message>
        <source>Open Archive: drive</source>
        <translation>Apri archivio: unità</translation>
    </message>
    <message>
        <source>Open Archive: folder</source>
        <translation>Apri archivio: cartella</translation>
    </message>
    <message>
        <source>Open Archive: file</source>
        <translation>Apri archivio: file</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ExtractWizard</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Impossibile leggere la cartella %1.</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmLOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Apri archivio</translation>
    </message>
    <message>
        <source>&amp;List it!</source>
        <translation>&amp;Elenca!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Apri archivio</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Avanti &gt;</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmXtra</name>
    <message>
        <source>Extract to?</source>
        <translation>Estrai in?</translation>
    </message>
    <message>
        <source>E&amp;xtract to:</source>
        <translation>E&amp;strai in:</translation>
    </message>
    <message>
        <source>&amp;actual folder</source>
        <translation>cartella &amp;attuale</translation>
    </message>
    <message>
        <source>save &amp;full path info</source>
        <translation>mantieni i &amp;percorsi</translation>
    </message>
    <message>
        <source>&amp;Extract it!</source>
        <translation>&amp;Estrai!</translation>
    </message>
    <message>
        <source>Extract to: drive</source>
        <translation>Estrai in: unità</translation>
    </message>
    <message>
        <source>Extract to: folder</source>
        <translation>Estrai in: cartella</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::Console</name>
    <message>
        <source>Create %1</source>
        <extracomment>The console window&apos;s title and heading; %1 is one archive or several, separated by commas.</extracomment>
        <translation>Crea %1</translation>
    </message>
    <message>
        <source>Extract %1</source>
        <translation>Estrai %1</translation>
    </message>
    <message>
        <source>List %1</source>
        <translation>Elenca %1</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Verifica %1</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::PathRequest</name>
    <message>
        <source>the source step takes one folder or files of one folder.</source>
        <translation>l&apos;origine è una cartella o file di una stessa cartella.</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>Il nome %1 non è un testo valido, quindi non può essere usato. Rinominalo.</translation>
    </message>
    <message>
        <source>Nothing was given to open.</source>
        <translation>Non è stato indicato nulla da aprire.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 non esiste.</translation>
    </message>
    <message>
        <source>%1 and %2 are two folders: %3</source>
        <translation>%1 e %2 sono due cartelle: %3</translation>
    </message>
    <message>
        <source>%1 is a folder and %2 a file: %3</source>
        <translation>%1 è una cartella e %2 un file: %3</translation>
    </message>
    <message>
        <source>%1 and %2 lie in different folders: %3</source>
        <translation>%1 e %2 si trovano in cartelle diverse: %3</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>una pipe con nome</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un file speciale</translation>
    </message>
    <message>
        <source>%1 is %2, not a file or folder, so it cannot be used.</source>
        <translation>%1 è %2, non un file né una cartella, quindi non può essere usato.</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmHaupt</name>
    <message>
        <source>Extract %1</source>
        <translation>Estrai %1</translation>
    </message>
    <message>
        <source>Create an archive of the folder %1</source>
        <translation>Crea un archivio della cartella %1</translation>
    </message>
    <message>
        <source>Create an archive of %1</source>
        <translation>Crea un archivio di %1</translation>
    </message>
    <message numerus="yes">
        <source>Create an archive of %n files</source>
        <translation>
            <numerusform>Crea un archivio di %n file</numerusform>
            <numerusform>Crea un archivio di %n file</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Archive picture</source>
        <translation>Immagine Crea archivio</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Crea archivio</translation>
    </message>
    <message>
        <source>Extract Archive picture</source>
        <translation>Immagine Estrai archivio</translation>
    </message>
    <message>
        <source>&amp;Extract Archive</source>
        <translation>&amp;Estrai archivio</translation>
    </message>
    <message>
        <source>List Archive picture</source>
        <translation>Immagine Elenca archivio</translation>
    </message>
    <message>
        <source>&amp;List Archive</source>
        <translation>E&amp;lenca archivio</translation>
    </message>
    <message>
        <source>GUI coded and designed by</source>
        <translation>Interfaccia ideata e scritta da</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>i collaboratori di Arkvel</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Immagine di Arkvel Archiver</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>C&amp;hiudi</translation>
    </message>
    <message>
        <source>&amp;Functions</source>
        <translation>&amp;Funzioni</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Funzioni</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Looking the files up...</source>
        <translation>Ricerca dei file...</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmInfo</name>
    <message>
        <source>Infos to Arkvel Archiver</source>
        <translation>Informazioni su Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Immagine di Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. It was made to ease building archives.</source>
        <translation>Arkvel Archiver è l&apos;interfaccia grafica di QZM Archiver, che ha solo un&apos;interfaccia a console. È nato per semplificare la creazione di archivi.</translation>
    </message>
    <message>
        <source>Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors.</source>
        <translation>Archiviatore a console: QZM Archiver (qzm0969.exe), degli autori di QZM Archiver.</translation>
    </message>
    <message>
        <source>design and codings:</source>
        <translation>progetto e codice:</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>i collaboratori di Arkvel</translation>
    </message>
    <message>
        <source>special thanks to:</source>
        <translation>grazie di cuore a:</translation>
    </message>
    <message>
        <source>everyone who tested it</source>
        <translation>chi l&apos;ha provato</translation>
    </message>
    <message>
        <source>the QZM Archiver authors</source>
        <translation>gli autori di QZM</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Indietro</translation>
    </message>
</context>
</TS>
