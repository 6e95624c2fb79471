<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>arkvel::Core</name>
    <message>
        <source>The archiver cannot be found: the folder holding the program is not known.</source>
        <translation>No se encuentra el archivador: se desconoce la carpeta del programa.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a double quote.</source>
        <translation>«%1» no se puede pasar al archivador: contiene comillas dobles.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a control character.</source>
        <translation>«%1» no se puede pasar al archivador: contiene un carácter de control.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be determined: %1.</source>
        <translation>No se puede abrir la ventana de consola porque no se puede determinar la carpeta actual: %1.</translation>
    </message>
    <message>
        <source>exited at once with status %1</source>
        <translation>terminó en seguida con el estado %1</translation>
    </message>
    <message>
        <source>ended at once by signal %1</source>
        <translation>terminó en seguida por la señal %1</translation>
    </message>
    <message>
        <source>ended at once</source>
        <translation>terminó en seguida</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 no se pudo iniciar</translation>
    </message>
    <message>
        <source>%1 started but never ran the console</source>
        <translation>%1 se inició pero nunca ejecutó la consola</translation>
    </message>
    <message>
        <source>No terminal emulator was found to open the console window; tried %1.</source>
        <translation>No se encontró ningún emulador de terminal para abrir la ventana de consola; probados: %1.</translation>
    </message>
    <message>
        <source>%1 were not found</source>
        <translation>%1 no se encontraron</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>No terminal emulator could open the console window: %1.</source>
        <translation>Ningún emulador de terminal pudo abrir la ventana de consola: %1.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the folder holding the program is not known.</source>
        <translation>No se puede abrir la ventana de consola porque se desconoce la carpeta del programa.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the program %1 is missing or cannot be run.</source>
        <translation>No se puede abrir la ventana de consola porque el programa %1 falta o no se puede ejecutar.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be read: %1.</source>
        <translation>No se puede abrir la ventana de consola porque no se puede leer la carpeta actual: %1.</translation>
    </message>
    <message>
        <source>The system folder holding cmd.exe could not be found: %1.</source>
        <translation>No se encontró la carpeta del sistema que contiene cmd.exe: %1.</translation>
    </message>
    <message>
        <source>Could not start %1 to run %2: %3.</source>
        <translation>No se pudo iniciar %1 para ejecutar %2: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written in the console&apos;s code page %1.</source>
        <translation>El comando no se puede escribir en la página de códigos %1 de la consola.</translation>
    </message>
    <message>
        <source>it is not valid text</source>
        <translation>no es un texto válido</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; is not in the console&apos;s code page %2</source>
        <translation>el carácter «%1» no está en la página de códigos %2 de la consola</translation>
    </message>
    <message>
        <source>The console window cannot be opened because its copy of the run script, %1, cannot be written: %2.</source>
        <translation>No se puede abrir la ventana de consola porque no se puede escribir su copia del script, %1: %2.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a double quote, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>La carpeta del programa, %1, contiene comillas dobles, que una línea de comandos no puede llevar. El archivador y la consola no se pueden iniciar desde allí.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a control character, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>La carpeta del programa, %1, contiene un carácter de control, que una línea de comandos no puede llevar. El archivador y la consola no se pueden iniciar desde allí.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: %2.</source>
        <translation>«%1» no se puede pasar al archivador: %2.</translation>
    </message>
    <message>
        <source>the current folder</source>
        <translation>la carpeta actual</translation>
    </message>
    <message>
        <source>Could not write %1 in %2: %3.</source>
        <translation>No se pudo escribir %1 en %2: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written into the run script: it is not valid UTF-8 text.</source>
        <translation>El comando no se puede escribir en el script: no es un texto UTF-8 válido.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>error %1</translation>
    </message>
</context>
<context>
    <name>arkvel::app::CommandLine</name>
    <message>
        <source>Arkvel Archiver: create, extract and list qzm archives with the console archiver qzm0969.exe.

With an archive (*.qzm), opens the extract wizard at it; with a folder or files of one folder, opens the create wizard with them as the sources.</source>
        <translation>Arkvel Archiver: crea, extrae y lista archivos qzm con el archivador de consola qzm0969.exe.

Con un archivo (*.qzm), abre el asistente de extracción en él; con una carpeta o ficheros de una misma carpeta, abre el asistente de creación con ellos como origen.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Muestra esta ayuda.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Muestra la versión del programa.</translation>
    </message>
    <message>
        <source>An archive, a folder, or files of one folder.</source>
        <translation>Un archivo, una carpeta o ficheros de una misma carpeta.</translation>
    </message>
    <message>
        <source>[paths...]</source>
        <translation>[rutas...]</translation>
    </message>
    <message>
        <source>Try &apos;arkvel --help&apos;.</source>
        <translation>Pruebe «arkvel --help».</translation>
    </message>
    <message>
        <source>Extract each archive into its own folder, keeping its stored folders.</source>
        <translation>Extraer cada archivo en su propia carpeta, conservando sus carpetas guardadas.</translation>
    </message>
    <message>
        <source>Extract each archive into a new folder beside it named after it (photos.qzm into photos/), keeping its stored folders.</source>
        <translation>Extraer cada archivo en una carpeta nueva a su lado con su nombre (photos.qzm en photos/), conservando sus carpetas guardadas.</translation>
    </message>
    <message>
        <source>List each archive in a console window.</source>
        <translation>Listar el contenido de cada archivo en una ventana de consola.</translation>
    </message>
    <message>
        <source>Test each archive with the archiver, in a console window.</source>
        <translation>Comprobar cada archivo con el archivador, en una ventana de consola.</translation>
    </message>
    <message>
        <source>Open the create wizard with the paths as its sources, the archive beside them named after the first.</source>
        <translation>Abrir el asistente de creación con estas rutas como orígenes y el archivo a su lado, con el nombre de la primera.</translation>
    </message>
    <message>
        <source>%1 cannot be given together.</source>
        <translation>%1 no se pueden indicar juntos.</translation>
    </message>
    <message>
        <source>%1 needs at least one path.</source>
        <translation>%1 necesita al menos una ruta.</translation>
    </message>
</context>
<context>
    <name>arkvel::app::OneClick</name>
    <message>
        <source>%1 is no archive (*.qzm).</source>
        <translation>%1 no es un archivo (*.qzm).</translation>
    </message>
    <message>
        <source>Nothing is extracted into the folder %1: it is read-only or belongs to another user. Choose another folder with Extract Archive.</source>
        <translation>No se extrae nada en la carpeta %1: es de solo lectura o pertenece a otro usuario. Elija otra carpeta con «Extraer archivo».</translation>
    </message>
    <message>
        <source>run.bat is kept in %1, since %2 is read-only or belongs to another user</source>
        <translation>run.bat se guarda en %1, ya que %2 es de solo lectura o pertenece a otro usuario</translation>
    </message>
</context>
<context>
    <name>arkvel::app::Wiring</name>
    <message>
        <source>Looking up</source>
        <translation>Buscando</translation>
    </message>
    <message>
        <source>%1 does not answer yet.
The action goes on once it does.</source>
        <translation>%1 aún no responde.
La acción continúa en cuanto responda.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::DriveList</name>
    <message>
        <source>not responding</source>
        <translation>no responde</translation>
    </message>
    <message>
        <source>not ready</source>
        <translation>no preparada</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FileNameModel</name>
    <message>
        <source>This name is not valid text, so it cannot be used. Rename the file to use it.</source>
        <translation>Este nombre no es un texto válido, por lo que no se puede usar. Cambie el nombre del fichero para usarlo.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderChooser</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>No se puede leer la carpeta %1.</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read.</source>
        <translation>No se puede leer la unidad %1.</translation>
    </message>
    <message>
        <source>Reading folder</source>
        <translation>Leyendo carpeta</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.
The action goes on once its list is complete.</source>
        <translation>La carpeta %1 aún se está leyendo.
La acción continuará cuando su lista esté completa.</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Leyendo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>El nombre %1 no es un texto válido, por lo que no se puede usar. Cámbielo de nombre.</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.</source>
        <translation>La carpeta %1 aún se está leyendo.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderList</name>
    <message>
        <source>open folder %1</source>
        <translation>carpeta abierta %1</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderModel</name>
    <message>
        <source>This name is not valid text, so the folder cannot be used. Rename it to use it.</source>
        <translation>Este nombre no es un texto válido, por lo que la carpeta no se puede usar. Cámbiele el nombre para usarla.</translation>
    </message>
    <message>
        <source>name not valid text, cannot be used</source>
        <translation>nombre no válido, no se puede usar</translation>
    </message>
    <message>
        <source>open folder %1</source>
        <translation>carpeta abierta %1</translation>
    </message>
</context>
<context>
    <name>arkvel::create::NameCheck</name>
    <message>
        <source>The file name must not contain a double quote (&quot;).</source>
        <translation>El nombre del fichero no debe contener comillas dobles (&quot;).</translation>
    </message>
    <message>
        <source>The file name must not contain the control character U+%1.</source>
        <translation>El nombre del fichero no debe contener el carácter de control U+%1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmOptionen</name>
    <message>
        <source>Bas&amp;ic</source>
        <translation>Bás&amp;ica</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Básica</translation>
    </message>
    <message>
        <source>I&amp;mproved</source>
        <translation>&amp;Mejorada</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>Mejorada</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>A&amp;vanzada</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzada</translation>
    </message>
    <message>
        <source>Options for Archive</source>
        <translation>Opciones del archivo</translation>
    </message>
    <message>
        <source>Encription</source>
        <translation>Cifrado</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>A&amp;plicar</translation>
    </message>
    <message>
        <source>Apply Encription</source>
        <translation>Aplicar cifrado</translation>
    </message>
    <message>
        <source>Compressionrate</source>
        <translation>Compresión</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Aplica&amp;r</translation>
    </message>
    <message>
        <source>Apply Compressionrate</source>
        <translation>Aplicar compresión</translation>
    </message>
    <message>
        <source>Multivolume</source>
        <translation>Multivolumen</translation>
    </message>
    <message>
        <source>Volumesi&amp;ze (KB):</source>
        <translation>Tamaño vol&amp;umen (KB):</translation>
    </message>
    <message>
        <source>App&amp;ly</source>
        <translation>Ap&amp;licar</translation>
    </message>
    <message>
        <source>Apply Multivolume</source>
        <translation>Aplicar multivolumen</translation>
    </message>
    <message>
        <source>e.g. floppy disk 1420 KB</source>
        <translation>p. ej. disquete 1420 KB</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; Volv&amp;er</translation>
    </message>
    <message>
        <source>Nothing selected!</source>
        <translation>¡No hay nada seleccionado!</translation>
    </message>
    <message>
        <source>Archive will be encripted with %1</source>
        <translation>El archivo se cifrará con %1</translation>
    </message>
    <message>
        <source>Compressionrate is set to %1</source>
        <translation>La compresión queda ajustada a %1</translation>
    </message>
    <message>
        <source>Mulivolumesize of %1 KB is selected!</source>
        <translation>¡Seleccionado un tamaño de volumen de %1 KB!</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmQuell</name>
    <message>
        <source>Select source</source>
        <translation>Seleccionar origen</translation>
    </message>
    <message>
        <source>source folder box</source>
        <translation>recuadro de carpeta de origen</translation>
    </message>
    <message>
        <source>source file(s) box</source>
        <translation>recuadro de fichero(s) de origen</translation>
    </message>
    <message>
        <source>source &amp;folder</source>
        <translation>car&amp;peta de origen</translation>
    </message>
    <message>
        <source>source fil&amp;e(s)</source>
        <translation>&amp;fichero(s) de origen</translation>
    </message>
    <message>
        <source>include &amp;subfolders</source>
        <translation>incluir &amp;subcarpetas</translation>
    </message>
    <message>
        <source>source folder: drive</source>
        <translation>carpeta de origen: unidad</translation>
    </message>
    <message>
        <source>source folder: folder</source>
        <translation>carpeta de origen: carpeta</translation>
    </message>
    <message>
        <source>source file(s)</source>
        <translation>fichero(s) de origen</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Crear archivo</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>No se puede leer la carpeta %1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmZiel</name>
    <message>
        <source>Create Archive</source>
        <translation>Crear archivo</translation>
    </message>
    <message>
        <source>&amp;target folder for Archive:</source>
        <translation>&amp;Carpeta de destino:</translation>
    </message>
    <message>
        <source>&amp;filename:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>file suffix (.qzm) isn&apos;t needed.</source>
        <translation>no hace falta la extensión (.qzm).</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Siguiente &gt;</translation>
    </message>
    <message>
        <source>target folder for Archive: drive</source>
        <translation>carpeta de destino: unidad</translation>
    </message>
    <message>
        <source>target folder for Archive: folder</source>
        <translation>carpeta de destino: carpeta</translation>
    </message>
    <message>
        <source>Please enter filename!</source>
        <translation>¡Escriba un nombre de fichero!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ArchiveChooser</name>
    <message>
        <source>&amp;Open Archive:</source>
        <translation>&amp;Archivo:</translation>
    </message>
    <message>
        <source>Open Archive: drive</source>
        <translation>Abrir archivo: unidad</translation>
    </message>
    <message>
        <source>Open Archive: folder</source>
        <translation>Abrir archivo: carpeta</translation>
    </message>
    <message>
        <source>Open Archive: file</source>
        <translation>Abrir archivo: fichero</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ExtractWizard</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>No se puede leer la carpeta %1.</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmLOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>&amp;List it!</source>
        <translation>¡&amp;Listar!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Siguiente &gt;</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmXtra</name>
    <message>
        <source>Extract to?</source>
        <translation>¿Extraer en?</translation>
    </message>
    <message>
        <source>E&amp;xtract to:</source>
        <translation>E&amp;xtraer en:</translation>
    </message>
    <message>
        <source>&amp;actual folder</source>
        <translation>carpeta &amp;actual</translation>
    </message>
    <message>
        <source>save &amp;full path info</source>
        <translation>conservar &amp;rutas</translation>
    </message>
    <message>
        <source>&amp;Extract it!</source>
        <translation>¡&amp;Extraer!</translation>
    </message>
    <message>
        <source>Extract to: drive</source>
        <translation>Extraer en: unidad</translation>
    </message>
    <message>
        <source>Extract to: folder</source>
        <translation>Extraer en: carpeta</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::Console</name>
    <message>
        <source>Create %1</source>
        <extracomment>The console window&apos;s title and heading; %1 is one archive or several, separated by commas.</extracomment>
        <translation>Crear %1</translation>
    </message>
    <message>
        <source>Extract %1</source>
        <translation>Extraer %1</translation>
    </message>
    <message>
        <source>List %1</source>
        <translation>Listar %1</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Probar %1</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::PathRequest</name>
    <message>
        <source>the source step takes one folder or files of one folder.</source>
        <translation>el origen es una carpeta o ficheros de una misma carpeta.</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>El nombre %1 no es un texto válido, por lo que no se puede usar. Cámbielo de nombre.</translation>
    </message>
    <message>
        <source>Nothing was given to open.</source>
        <translation>No se indicó nada que abrir.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 no existe.</translation>
    </message>
    <message>
        <source>%1 and %2 are two folders: %3</source>
        <translation>%1 y %2 son dos carpetas: %3</translation>
    </message>
    <message>
        <source>%1 is a folder and %2 a file: %3</source>
        <translation>%1 es una carpeta y %2 un fichero: %3</translation>
    </message>
    <message>
        <source>%1 and %2 lie in different folders: %3</source>
        <translation>%1 y %2 están en carpetas distintas: %3</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>una tubería con nombre</translation>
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
        <translation>un archivo especial</translation>
    </message>
    <message>
        <source>%1 is %2, not a file or folder, so it cannot be used.</source>
        <translation>%1 es %2, no un archivo ni una carpeta, así que no se puede usar.</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmHaupt</name>
    <message>
        <source>Extract %1</source>
        <translation>Extraer %1</translation>
    </message>
    <message>
        <source>Create an archive of the folder %1</source>
        <translation>Crear un archivo de la carpeta %1</translation>
    </message>
    <message>
        <source>Create an archive of %1</source>
        <translation>Crear un archivo de %1</translation>
    </message>
    <message numerus="yes">
        <source>Create an archive of %n files</source>
        <translation>
            <numerusform>Crear un archivo de %n fichero</numerusform>
            <numerusform>Crear un archivo de %n ficheros</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Archive picture</source>
        <translation>Imagen de Crear archivo</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Crear archivo</translation>
    </message>
    <message>
        <source>Extract Archive picture</source>
        <translation>Imagen de Extraer archivo</translation>
    </message>
    <message>
        <source>&amp;Extract Archive</source>
        <translation>&amp;Extraer archivo</translation>
    </message>
    <message>
        <source>List Archive picture</source>
        <translation>Imagen de Listar archivo</translation>
    </message>
    <message>
        <source>&amp;List Archive</source>
        <translation>&amp;Listar archivo</translation>
    </message>
    <message>
        <source>GUI coded and designed by</source>
        <translation>Interfaz diseñada y programada por</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>colaboradores de Arkvel</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Imagen de Arkvel Archiver</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Ce&amp;rrar</translation>
    </message>
    <message>
        <source>&amp;Functions</source>
        <translation>&amp;Funciones</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Funciones</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Looking the files up...</source>
        <translation>Buscando los archivos...</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmInfo</name>
    <message>
        <source>Infos to Arkvel Archiver</source>
        <translation>Acerca de Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Imagen de Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. It was made to ease building archives.</source>
        <translation>Arkvel Archiver es la interfaz gráfica de QZM Archiver, que solo tiene interfaz de consola. Se hizo para facilitar la creación de archivos.</translation>
    </message>
    <message>
        <source>Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors.</source>
        <translation>Archivador de consola: QZM Archiver (qzm0969.exe), de los autores de QZM Archiver.</translation>
    </message>
    <message>
        <source>design and codings:</source>
        <translation>diseño y programación:</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>colaboradores de Arkvel</translation>
    </message>
    <message>
        <source>special thanks to:</source>
        <translation>gracias en especial a:</translation>
    </message>
    <message>
        <source>everyone who tested it</source>
        <translation>quienes lo probaron</translation>
    </message>
    <message>
        <source>the QZM Archiver authors</source>
        <translation>los autores de QZM</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Volver</translation>
    </message>
</context>
</TS>
