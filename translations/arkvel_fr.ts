<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>arkvel::Core</name>
    <message>
        <source>The archiver cannot be found: the folder holding the program is not known.</source>
        <translation>L'archiveur est introuvable : le dossier du programme est inconnu.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a double quote.</source>
        <translation>« %1 » ne peut pas être transmis à l'archiveur : il contient un guillemet double.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a control character.</source>
        <translation>« %1 » ne peut pas être transmis à l'archiveur : il contient un caractère de contrôle.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be determined: %1.</source>
        <translation>La fenêtre de console ne peut pas s'ouvrir car le dossier courant est indéterminable : %1.</translation>
    </message>
    <message>
        <source>exited at once with status %1</source>
        <translation>s'est terminé aussitôt avec le code %1</translation>
    </message>
    <message>
        <source>ended at once by signal %1</source>
        <translation>a été arrêté aussitôt par le signal %1</translation>
    </message>
    <message>
        <source>ended at once</source>
        <translation>s'est terminé aussitôt</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 n'a pas pu être démarré</translation>
    </message>
    <message>
        <source>%1 started but never ran the console</source>
        <translation>%1 a démarré mais n'a jamais lancé la console</translation>
    </message>
    <message>
        <source>No terminal emulator was found to open the console window; tried %1.</source>
        <translation>Aucun émulateur de terminal n'a été trouvé pour ouvrir la fenêtre de console ; essayés : %1.</translation>
    </message>
    <message>
        <source>%1 were not found</source>
        <translation>%1 sont introuvables</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>No terminal emulator could open the console window: %1.</source>
        <translation>Aucun émulateur de terminal n'a pu ouvrir la fenêtre de console : %1.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the folder holding the program is not known.</source>
        <translation>La fenêtre de console ne peut pas s'ouvrir car le dossier du programme est inconnu.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the program %1 is missing or cannot be run.</source>
        <translation>La fenêtre de console ne peut pas s'ouvrir car le programme %1 est absent ou ne peut pas être lancé.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be read: %1.</source>
        <translation>La fenêtre de console ne peut pas s'ouvrir car le dossier courant est illisible : %1.</translation>
    </message>
    <message>
        <source>The system folder holding cmd.exe could not be found: %1.</source>
        <translation>Le dossier système contenant cmd.exe est introuvable : %1.</translation>
    </message>
    <message>
        <source>Could not start %1 to run %2: %3.</source>
        <translation>Impossible de démarrer %1 pour exécuter %2 : %3.</translation>
    </message>
    <message>
        <source>The command cannot be written in the console&apos;s code page %1.</source>
        <translation>La commande ne peut pas être écrite dans la page de codes %1 de la console.</translation>
    </message>
    <message>
        <source>it is not valid text</source>
        <translation>ce n'est pas un texte valide</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; is not in the console&apos;s code page %2</source>
        <translation>le caractère « %1 » n'est pas dans la page de codes %2 de la console</translation>
    </message>
    <message>
        <source>The console window cannot be opened because its copy of the run script, %1, cannot be written: %2.</source>
        <translation>La fenêtre de console ne peut pas s'ouvrir car sa copie du script, %1, ne peut pas être écrite : %2.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a double quote, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>Le dossier du programme, %1, contient un guillemet double, qu'une ligne de commande ne peut pas porter. L'archiveur et la console ne peuvent pas être démarrés depuis cet endroit.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a control character, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>Le dossier du programme, %1, contient un caractère de contrôle, qu'une ligne de commande ne peut pas porter. L'archiveur et la console ne peuvent pas être démarrés depuis cet endroit.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: %2.</source>
        <translation>« %1 » ne peut pas être transmis à l'archiveur : %2.</translation>
    </message>
    <message>
        <source>the current folder</source>
        <translation>le dossier courant</translation>
    </message>
    <message>
        <source>Could not write %1 in %2: %3.</source>
        <translation>Impossible d'écrire %1 dans %2 : %3.</translation>
    </message>
    <message>
        <source>The command cannot be written into the run script: it is not valid UTF-8 text.</source>
        <translation>La commande ne peut pas être écrite dans le script : ce n'est pas un texte UTF-8 valide.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erreur %1</translation>
    </message>
</context>
<context>
    <name>arkvel::app::CommandLine</name>
    <message>
        <source>Arkvel Archiver: create, extract and list qzm archives with the console archiver qzm0969.exe.

With an archive (*.qzm), opens the extract wizard at it; with a folder or files of one folder, opens the create wizard with them as the sources.</source>
        <translation>Arkvel Archiver : créer, extraire et lister des archives qzm avec l&apos;archiveur en console qzm0969.exe.

Avec une archive (*.qzm), ouvre l&apos;assistant d&apos;extraction sur celle-ci ; avec un dossier ou des fichiers d&apos;un même dossier, ouvre l&apos;assistant de création avec ceux-ci comme sources.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Afficher cette aide.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Afficher la version du programme.</translation>
    </message>
    <message>
        <source>An archive, a folder, or files of one folder.</source>
        <translation>Une archive, un dossier ou des fichiers d&apos;un même dossier.</translation>
    </message>
    <message>
        <source>[paths...]</source>
        <translation>[chemins...]</translation>
    </message>
    <message>
        <source>Try &apos;arkvel --help&apos;.</source>
        <translation>Essayez « arkvel --help ».</translation>
    </message>
    <message>
        <source>Extract each archive into its own folder, keeping its stored folders.</source>
        <translation>Extraire chaque archive dans son propre dossier, en gardant ses dossiers enregistrés.</translation>
    </message>
    <message>
        <source>Extract each archive into a new folder beside it named after it (photos.qzm into photos/), keeping its stored folders.</source>
        <translation>Extraire chaque archive dans un nouveau dossier à côté, portant son nom (photos.qzm dans photos/), en gardant ses dossiers enregistrés.</translation>
    </message>
    <message>
        <source>List each archive in a console window.</source>
        <translation>Lister le contenu de chaque archive dans une fenêtre de console.</translation>
    </message>
    <message>
        <source>Test each archive with the archiver, in a console window.</source>
        <translation>Tester chaque archive avec l&apos;archiveur, dans une fenêtre de console.</translation>
    </message>
    <message>
        <source>Open the create wizard with the paths as its sources, the archive beside them named after the first.</source>
        <translation>Ouvrir l&apos;assistant de création avec ces chemins comme sources, l&apos;archive à côté, nommée d&apos;après le premier.</translation>
    </message>
    <message>
        <source>%1 cannot be given together.</source>
        <translation>%1 ne peuvent pas être donnés ensemble.</translation>
    </message>
    <message>
        <source>%1 needs at least one path.</source>
        <translation>%1 nécessite au moins un chemin.</translation>
    </message>
</context>
<context>
    <name>arkvel::app::OneClick</name>
    <message>
        <source>%1 is no archive (*.qzm).</source>
        <translation>%1 n&apos;est pas une archive (*.qzm).</translation>
    </message>
    <message>
        <source>Nothing is extracted into the folder %1: it is read-only or belongs to another user. Choose another folder with Extract Archive.</source>
        <translation>Rien n&apos;est extrait dans le dossier %1 : il est en lecture seule ou appartient à un autre utilisateur. Choisissez un autre dossier avec « Extraire une archive ».</translation>
    </message>
    <message>
        <source>run.bat is kept in %1, since %2 is read-only or belongs to another user</source>
        <translation>run.bat est placé dans %1, car %2 est en lecture seule ou appartient à un autre utilisateur</translation>
    </message>
</context>
<context>
    <name>arkvel::app::Wiring</name>
    <message>
        <source>Looking up</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>%1 does not answer yet.
The action goes on once it does.</source>
        <translation>%1 ne répond pas encore.
L&apos;action reprend dès qu&apos;il répond.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::DriveList</name>
    <message>
        <source>not responding</source>
        <translation>ne répond pas</translation>
    </message>
    <message>
        <source>not ready</source>
        <translation>pas prêt</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FileNameModel</name>
    <message>
        <source>This name is not valid text, so it cannot be used. Rename the file to use it.</source>
        <translation>Ce nom n&apos;est pas un texte valide, il ne peut donc pas être utilisé. Renommez le fichier pour l&apos;utiliser.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderChooser</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Le dossier %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read.</source>
        <translation>Le lecteur %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Reading folder</source>
        <translation>Lecture du dossier</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.
The action goes on once its list is complete.</source>
        <translation>Le dossier %1 est encore en cours de lecture.
L&apos;action reprendra dès que sa liste sera complète.</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>Le nom %1 n&apos;est pas un texte valide, il ne peut donc pas être utilisé. Veuillez le renommer.</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.</source>
        <translation>Le dossier %1 est encore en cours de lecture.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderList</name>
    <message>
        <source>open folder %1</source>
        <translation>dossier ouvert %1</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderModel</name>
    <message>
        <source>This name is not valid text, so the folder cannot be used. Rename it to use it.</source>
        <translation>Ce nom n&apos;est pas un texte valide, le dossier ne peut donc pas être utilisé. Renommez-le pour l&apos;utiliser.</translation>
    </message>
    <message>
        <source>name not valid text, cannot be used</source>
        <translation>nom non valide, inutilisable</translation>
    </message>
    <message>
        <source>open folder %1</source>
        <translation>dossier ouvert %1</translation>
    </message>
</context>
<context>
    <name>arkvel::create::NameCheck</name>
    <message>
        <source>The file name must not contain a double quote (&quot;).</source>
        <translation>Le nom de fichier ne doit pas contenir de guillemet double (&quot;).</translation>
    </message>
    <message>
        <source>The file name must not contain the control character U+%1.</source>
        <translation>Le nom de fichier ne doit pas contenir le caractère de contrôle U+%1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmOptionen</name>
    <message>
        <source>Bas&amp;ic</source>
        <translation>Si&amp;mple</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>I&amp;mproved</source>
        <translation>Amé&amp;lioré</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>Amélioré</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>A&amp;vancé</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Options for Archive</source>
        <translation>Options de l&apos;archive</translation>
    </message>
    <message>
        <source>Encription</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>A&amp;ppliquer</translation>
    </message>
    <message>
        <source>Apply Encription</source>
        <translation>Appliquer le chiffrement</translation>
    </message>
    <message>
        <source>Compressionrate</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Appli&amp;quer</translation>
    </message>
    <message>
        <source>Apply Compressionrate</source>
        <translation>Appliquer la compression</translation>
    </message>
    <message>
        <source>Multivolume</source>
        <translation>Multivolume</translation>
    </message>
    <message>
        <source>Volumesi&amp;ze (KB):</source>
        <translation>Ta&amp;ille (Ko) :</translation>
    </message>
    <message>
        <source>App&amp;ly</source>
        <translation>Applique&amp;r</translation>
    </message>
    <message>
        <source>Apply Multivolume</source>
        <translation>Appliquer le multivolume</translation>
    </message>
    <message>
        <source>e.g. floppy disk 1420 KB</source>
        <translation>ex. disquette 1420 Ko</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; Reto&amp;ur</translation>
    </message>
    <message>
        <source>Nothing selected!</source>
        <translation>Rien n&apos;est sélectionné !</translation>
    </message>
    <message>
        <source>Archive will be encripted with %1</source>
        <translation>L&apos;archive sera chiffrée avec %1</translation>
    </message>
    <message>
        <source>Compressionrate is set to %1</source>
        <translation>La compression est réglée sur %1</translation>
    </message>
    <message>
        <source>Mulivolumesize of %1 KB is selected!</source>
        <translation>Une taille de volume de %1 Ko est sélectionnée !</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmQuell</name>
    <message>
        <source>Select source</source>
        <translation>Choisir la source</translation>
    </message>
    <message>
        <source>source folder box</source>
        <translation>zone du dossier source</translation>
    </message>
    <message>
        <source>source file(s) box</source>
        <translation>zone des fichiers sources</translation>
    </message>
    <message>
        <source>source &amp;folder</source>
        <translation>&amp;dossier source</translation>
    </message>
    <message>
        <source>source fil&amp;e(s)</source>
        <translation>&amp;fichier(s) source</translation>
    </message>
    <message>
        <source>include &amp;subfolders</source>
        <translation>inclure les &amp;sous-dossiers</translation>
    </message>
    <message>
        <source>source folder: drive</source>
        <translation>dossier source : lecteur</translation>
    </message>
    <message>
        <source>source folder: folder</source>
        <translation>dossier source : dossier</translation>
    </message>
    <message>
        <source>source file(s)</source>
        <translation>fichier(s) source</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Retour</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Créer l&apos;archive</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Le dossier %1 ne peut pas être lu.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmZiel</name>
    <message>
        <source>Create Archive</source>
        <translation>Créer une archive</translation>
    </message>
    <message>
        <source>&amp;target folder for Archive:</source>
        <translation>&amp;dossier de l&apos;archive :</translation>
    </message>
    <message>
        <source>&amp;filename:</source>
        <translation>&amp;nom :</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>file suffix (.qzm) isn&apos;t needed.</source>
        <translation>l&apos;extension (.qzm) n&apos;est pas nécessaire.</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
    <message>
        <source>target folder for Archive: drive</source>
        <translation>dossier de l&apos;archive : lecteur</translation>
    </message>
    <message>
        <source>target folder for Archive: folder</source>
        <translation>dossier de l&apos;archive : dossier</translation>
    </message>
    <message>
        <source>Please enter filename!</source>
        <translation>Veuillez saisir un nom de fichier !</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ArchiveChooser</name>
    <message>
        <source>&amp;Open Archive:</source>
        <translation>&amp;Archive :</translation>
    </message>
    <message>
        <source>Open Archive: drive</source>
        <translation>Ouvrir l&apos;archive : lecteur</translation>
    </message>
    <message>
        <source>Open Archive: folder</source>
        <translation>Ouvrir l&apos;archive : dossier</translation>
    </message>
    <message>
        <source>Open Archive: file</source>
        <translation>Ouvrir l&apos;archive : fichier</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ExtractWizard</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Le dossier %1 ne peut pas être lu.</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmLOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Ouvrir une archive</translation>
    </message>
    <message>
        <source>&amp;List it!</source>
        <translation>&amp;Lister !</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Ouvrir une archive</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmXtra</name>
    <message>
        <source>Extract to?</source>
        <translation>Extraire vers ?</translation>
    </message>
    <message>
        <source>E&amp;xtract to:</source>
        <translation>E&amp;xtraire vers :</translation>
    </message>
    <message>
        <source>&amp;actual folder</source>
        <translation>dossier &amp;actuel</translation>
    </message>
    <message>
        <source>save &amp;full path info</source>
        <translation>garder les &amp;chemins</translation>
    </message>
    <message>
        <source>&amp;Extract it!</source>
        <translation>&amp;Extraire !</translation>
    </message>
    <message>
        <source>Extract to: drive</source>
        <translation>Extraire vers : lecteur</translation>
    </message>
    <message>
        <source>Extract to: folder</source>
        <translation>Extraire vers : dossier</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::Console</name>
    <message>
        <source>Create %1</source>
        <extracomment>The console window&apos;s title and heading; %1 is one archive or several, separated by commas.</extracomment>
        <translation>Création : %1</translation>
    </message>
    <message>
        <source>Extract %1</source>
        <translation>Extraction : %1</translation>
    </message>
    <message>
        <source>List %1</source>
        <translation>Liste : %1</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Test : %1</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::PathRequest</name>
    <message>
        <source>the source step takes one folder or files of one folder.</source>
        <translation>la source est un dossier ou des fichiers d&apos;un même dossier.</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>Le nom %1 n&apos;est pas un texte valide, il ne peut donc pas être utilisé. Veuillez le renommer.</translation>
    </message>
    <message>
        <source>Nothing was given to open.</source>
        <translation>Rien n&apos;a été donné à ouvrir.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 and %2 are two folders: %3</source>
        <translation>%1 et %2 sont deux dossiers : %3</translation>
    </message>
    <message>
        <source>%1 is a folder and %2 a file: %3</source>
        <translation>%1 est un dossier et %2 un fichier : %3</translation>
    </message>
    <message>
        <source>%1 and %2 lie in different folders: %3</source>
        <translation>%1 et %2 se trouvent dans des dossiers différents : %3</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un fichier spécial</translation>
    </message>
    <message>
        <source>%1 is %2, not a file or folder, so it cannot be used.</source>
        <translation>%1 est %2, pas un fichier ni un dossier : il ne peut pas être utilisé.</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmHaupt</name>
    <message>
        <source>Extract %1</source>
        <translation>Extraire %1</translation>
    </message>
    <message>
        <source>Create an archive of the folder %1</source>
        <translation>Créer une archive du dossier %1</translation>
    </message>
    <message>
        <source>Create an archive of %1</source>
        <translation>Créer une archive de %1</translation>
    </message>
    <message numerus="yes">
        <source>Create an archive of %n files</source>
        <translation>
            <numerusform>Créer une archive de %n fichier</numerusform>
            <numerusform>Créer une archive de %n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Archive picture</source>
        <translation>Image « Créer une archive »</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Créer l&apos;archive</translation>
    </message>
    <message>
        <source>Extract Archive picture</source>
        <translation>Image « Extraire une archive »</translation>
    </message>
    <message>
        <source>&amp;Extract Archive</source>
        <translation>&amp;Extraire une archive</translation>
    </message>
    <message>
        <source>List Archive picture</source>
        <translation>Image « Lister une archive »</translation>
    </message>
    <message>
        <source>&amp;List Archive</source>
        <translation>&amp;Lister une archive</translation>
    </message>
    <message>
        <source>GUI coded and designed by</source>
        <translation>Interface conçue et codée par</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>les contributeurs d&apos;Arkvel</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Image d&apos;Arkvel Archiver</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Ferme&amp;r</translation>
    </message>
    <message>
        <source>&amp;Functions</source>
        <translation>&amp;Fonctions</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Fonctions</translation>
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
        <translation>Recherche des fichiers...</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmInfo</name>
    <message>
        <source>Infos to Arkvel Archiver</source>
        <translation>À propos d&apos;Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Image d&apos;Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. It was made to ease building archives.</source>
        <translation>Arkvel Archiver est l&apos;interface graphique du QZM Archiver, qui n&apos;a qu&apos;une interface en console. Il a été conçu pour faciliter la création d&apos;archives.</translation>
    </message>
    <message>
        <source>Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors.</source>
        <translation>Archiveur en console : QZM Archiver (qzm0969.exe), par les auteurs de QZM Archiver.</translation>
    </message>
    <message>
        <source>design and codings:</source>
        <translation>conception et code :</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>les contributeurs d&apos;Arkvel</translation>
    </message>
    <message>
        <source>special thanks to:</source>
        <translation>remerciements à :</translation>
    </message>
    <message>
        <source>everyone who tested it</source>
        <translation>tous ceux qui l&apos;ont testé</translation>
    </message>
    <message>
        <source>the QZM Archiver authors</source>
        <translation>les auteurs de QZM</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Retour</translation>
    </message>
</context>
</TS>
