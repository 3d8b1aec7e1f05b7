<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>BlogArchives</name>
    <message>
        <source>%1 archived records processed..</source>
        <translation>%1 enregistrements archivés traités..</translation>
    </message>
    <message>
        <source>Scanning month #%1</source>
        <translation>Analyse du mois n° %1</translation>
    </message>
    <message>
        <source>Processing %1</source>
        <translation>Traitement de %1</translation>
    </message>
    <message>
        <source>Publishing record # %1</source>
        <translation>Publication de l&apos;enregistrement n° %1</translation>
    </message>
    <message>
        <source>Publishing done..</source>
        <translation>Publication terminée..</translation>
    </message>
</context>
<context>
    <name>BlogDatabase</name>
    <message>
        <source>Blog database does not exist, please reinstall this program to <byte value="xd"/>
ensure that it&apos;s in the right location</source>
        <translation>La base de données du blog n&apos;existe pas, veuillez réinstaller ce programme pour <byte value="xd"/>
vous assurer qu&apos;elle se trouve au bon emplacement</translation>
    </message>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier %1 : %2</translation>
    </message>
    <message>
        <source>The blog database %1 has the format version %2, which this program does not know (it writes 30 and 40); it was made by another version of the program and is left as it is.</source>
        <translation>La base de données du blog %1 a la version de format %2, que ce programme ne connaît pas (il écrit 30 et 40) ; elle a été créée par une autre version du programme et reste inchangée.</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a folder or device is in its place); move it away.</source>
        <translation>%1 n’est pas un fichier ordinaire (un dossier ou un périphérique occupe sa place) ; déplacez-le.</translation>
    </message>
</context>
<context>
    <name>BlogEntries</name>
    <message>
        <source>Scanning record #%1</source>
        <translation>Examen de l&apos;enregistrement n° %1</translation>
    </message>
    <message>
        <source>Compacting database..</source>
        <translation>Compactage de la base de données..</translation>
    </message>
</context>
<context>
    <name>BlogFeed</name>
    <message>
        <source>Publishing feeditem # %1</source>
        <translation>Publication de l&apos;élément du flux n° %1</translation>
    </message>
    <message>
        <source>No feed written: the remote path to the blog &quot;%1&quot; is not a web address beginning with http:// or https://, so its links would lead nowhere. The pages are published.</source>
        <translation>Aucun flux écrit : le chemin distant du blog « %1 » n’est pas une adresse web commençant par http:// ou https://, ses liens ne mèneraient nulle part. Les pages sont publiées.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date (entry &quot;%2&quot;)</source>
        <translation>« %1 » n’est pas une date valide (billet « %2 »)</translation>
    </message>
</context>
<context>
    <name>BlogPageNames</name>
    <message>
        <source>The entry &quot;%1&quot; of %2 is published as %3.htm: its guid &quot;%4&quot; would overwrite another page or is no file name.</source>
        <translation>Le billet « %1 » du %2 est publié sous %3.htm : son GUID « %4 » écraserait une autre page ou n’est pas un nom de fichier.</translation>
    </message>
</context>
<context>
    <name>BlogPublisher</name>
    <message>
        <source>Publishing record # %1</source>
        <translation>Publication de l&apos;enregistrement n° %1</translation>
    </message>
    <message>
        <source>Publishing done..</source>
        <translation>Publication terminée..</translation>
    </message>
    <message>
        <source>%1 Records processed..</source>
        <translation>%1 enregistrements traités..</translation>
    </message>
    <message>
        <source>Nothing to publish, please enter data first.</source>
        <translation>Rien à publier, veuillez d&apos;abord saisir des données.</translation>
    </message>
</context>
<context>
    <name>BlogSiteFolder</name>
    <message>
        <source>a file is in the way</source>
        <translation>un fichier est dans le passage</translation>
    </message>
    <message>
        <source>Removing old file called %1</source>
        <translation>Suppression de l&apos;ancien fichier %1</translation>
    </message>
</context>
<context>
    <name>CategoryFile</name>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier %1 : %2</translation>
    </message>
</context>
<context>
    <name>DbConnection</name>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier %1 : %2</translation>
    </message>
    <message>
        <source>The database is not connected.</source>
        <translation>La base de données n&apos;est pas connectée.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Le fichier « %1 » est introuvable.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a database file.</source>
        <translation>« %1 » n&apos;est pas un fichier de base de données.</translation>
    </message>
    <message>
        <source>Unknown database format version %1.</source>
        <translation>Version %1 du format de base de données inconnue.</translation>
    </message>
    <message>
        <source>The file %1 already exists.</source>
        <translation>Le fichier %1 existe déjà.</translation>
    </message>
    <message>
        <source>Cannot compact %1: %2</source>
        <translation>Impossible de compacter %1 : %2</translation>
    </message>
    <message>
        <source>The database %1 is damaged: %2</source>
        <translation>La base de données %1 est endommagée : %2</translation>
    </message>
    <message>
        <source>The table %1 needs at least one column.</source>
        <translation>La table %1 doit avoir au moins une colonne.</translation>
    </message>
    <message>
        <source>No transaction is active.</source>
        <translation>Aucune transaction en cours.</translation>
    </message>
    <message>
        <source>The transaction was rolled back.</source>
        <translation>La transaction a été annulée.</translation>
    </message>
</context>
<context>
    <name>DbCursor</name>
    <message>
        <source>No current record.</source>
        <translation>Pas d&apos;enregistrement courant.</translation>
    </message>
    <message>
        <source>Cannot perform this operation on a closed table.</source>
        <translation>Cette opération est impossible sur une table fermée.</translation>
    </message>
    <message>
        <source>The table %1 has no free name for its row id.</source>
        <translation>La table %1 n&apos;a aucun nom libre pour son identifiant de ligne.</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>Champ « %1 » introuvable</translation>
    </message>
    <message>
        <source>The record was deleted by another window.</source>
        <translation>L&apos;enregistrement a été supprimé dans une autre fenêtre.</translation>
    </message>
    <message>
        <source>The table %1 was changed by another window.</source>
        <translation>La table %1 a été modifiée dans une autre fenêtre.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>« %1 » n&apos;est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>The record is not being edited or added.</source>
        <translation>L&apos;enregistrement n&apos;est ni en cours de modification ni en cours d&apos;ajout.</translation>
    </message>
    <message>
        <source>No filter is set.</source>
        <translation>Aucun filtre n&apos;est défini.</translation>
    </message>
</context>
<context>
    <name>DbExport</name>
    <message>
        <source>The column file %1 has a line longer than %2 bytes.</source>
        <translation>Le fichier de colonnes %1 contient une ligne de plus de %2 octets.</translation>
    </message>
    <message>
        <source>The column file %1 has more than %2 lines.</source>
        <translation>Le fichier de colonnes %1 contient plus de %2 lignes.</translation>
    </message>
    <message>
        <source>The channel holds more than %1 different field names; the table %2 cannot have that many columns.</source>
        <translation>Le canal contient plus de %1 noms de champs différents ; la table %2 ne peut pas avoir autant de colonnes.</translation>
    </message>
    <message>
        <source>The channel nests its fields too deeply, or names them too long, for the columns of the table %1 (more than %2 characters).</source>
        <translation>Les champs du canal sont trop imbriqués, ou leurs noms trop longs, pour les colonnes de la table %1 (plus de %2 caractères).</translation>
    </message>
    <message>
        <source>Channel table created..</source>
        <translation>Table du canal créée..</translation>
    </message>
    <message>
        <source>Item table created..</source>
        <translation>Table des éléments créée..</translation>
    </message>
    <message>
        <source>Parsing &amp;&amp; adding channel data..</source>
        <translation>Lecture &amp;&amp; ajout des données du canal..</translation>
    </message>
    <message>
        <source>Parsing &amp;&amp; adding item data..</source>
        <translation>Lecture &amp;&amp; ajout des données des éléments..</translation>
    </message>
    <message>
        <source>Serious error: data file not found, please reinstall program</source>
        <translation>Erreur grave : fichier de données introuvable, veuillez réinstaller le programme</translation>
    </message>
    <message>
        <source>There is nothing to export at this time</source>
        <translation>Il n&apos;y a rien à exporter pour le moment</translation>
    </message>
    <message>
        <source>Enter the path and name of the database file.</source>
        <translation>Saisissez le chemin et le nom du fichier de base de données.</translation>
    </message>
    <message>
        <source>Enter the name of the item table.</source>
        <translation>Saisissez le nom de la table des éléments.</translation>
    </message>
    <message>
        <source>The item table cannot be named %1: the database has a table of that name already.</source>
        <translation>La table des éléments ne peut pas s&apos;appeler %1 : la base de données contient déjà une table de ce nom.</translation>
    </message>
    <message>
        <source>Database created..</source>
        <translation>Base de données créée..</translation>
    </message>
    <message>
        <source>Done.. data exported..</source>
        <translation>Terminé.. données exportées..</translation>
    </message>
    <message>
        <source>The file %1 already exists.</source>
        <translation>Le fichier %1 existe déjà.</translation>
    </message>
</context>
<context>
    <name>DbSyntax</name>
    <message>
        <source>Invalid sort term: %1</source>
        <translation>Critère de tri non valide : %1</translation>
    </message>
    <message>
        <source>Invalid filter: %1</source>
        <translation>Filtre non valide : %1</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Cannot read file %1: %2</source>
        <translation>Impossible de lire le fichier %1 : %2</translation>
    </message>
    <message>
        <source>File %1 was cut short while it was read: it ends at byte offset %2 instead of %3. Another program may have changed it; open it again.</source>
        <translation>Le fichier %1 a été tronqué pendant sa lecture : il se termine à la position %2 au lieu de %3. Un autre programme l&apos;a peut-être modifié ; ouvrez-le à nouveau.</translation>
    </message>
    <message>
        <source>File %1 is damaged: it ends inside a node record at byte offset %2.</source>
        <translation>Le fichier %1 est endommagé : il se termine au milieu d&apos;un nœud à la position %2.</translation>
    </message>
    <message>
        <source>File %1 is damaged: negative %2 %3 at byte offset %4.</source>
        <translation>Le fichier %1 est endommagé : valeur négative %2 %3 à la position %4.</translation>
    </message>
    <message>
        <source>File %1 is damaged: %2 %3 at byte offset %4 is more than the %5 bytes left can hold.</source>
        <translation>Le fichier %1 est endommagé : %2 %3 à la position %4 dépasse les %5 octets restants.</translation>
    </message>
    <message>
        <source>Cannot write the channel document: %1</source>
        <translation>Impossible d&apos;écrire le document du canal : %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d&apos;ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>(stream)</source>
        <translation>(flux de données)</translation>
    </message>
</context>
<context>
    <name>EntryPageWriter</name>
    <message>
        <source>Entry &quot;%1&quot; of %2: %3</source>
        <translation>Billet « %1 » du %2 : %3</translation>
    </message>
</context>
<context>
    <name>EpisodeFields</name>
    <message>
        <source>The media length &quot;%1&quot; is not a number of bytes.</source>
        <translation>La longueur du média « %1 » n’est pas un nombre d’octets.</translation>
    </message>
    <message>
        <source>The episode number &quot;%1&quot; is not a whole number from 1 on.</source>
        <translation>Le numéro d’épisode « %1 » n’est pas un nombre entier à partir de 1.</translation>
    </message>
    <message>
        <source>The season number &quot;%1&quot; is not a whole number from 1 on.</source>
        <translation>Le numéro de saison « %1 » n’est pas un nombre entier à partir de 1.</translation>
    </message>
    <message>
        <source>The episode type &quot;%1&quot; is not full, trailer or bonus.</source>
        <translation>Le type d’épisode « %1 » n’est ni full, ni trailer, ni bonus.</translation>
    </message>
    <message>
        <source>Explicit must be true or false, not &quot;%1&quot;.</source>
        <translation>Explicit doit valoir true ou false, pas « %1 ».</translation>
    </message>
    <message>
        <source>The duration &quot;%1&quot; is not in seconds, MM:SS or HH:MM:SS.</source>
        <translation>La durée « %1 » n’est ni en secondes, ni en MM:SS, ni en HH:MM:SS.</translation>
    </message>
</context>
<context>
    <name>FeedCheck</name>
    <message>
        <source>The prefix &quot;%1&quot; is not declared. Declare it on the rss element with the namespace of its extension: xmlns:%1=&quot;...&quot;.</source>
        <translation>Le préfixe « %1 » n&apos;est pas déclaré. Déclarez-le sur l&apos;élément rss avec l&apos;espace de noms de son extension : xmlns:%1=&quot;...&quot;.</translation>
    </message>
    <message>
        <source>The feed is not well-formed XML (%1). Correct the markup here; the check cannot read past this point.</source>
        <translation>Le flux n&apos;est pas du XML bien formé (%1). Corrigez le balisage ici ; la vérification ne peut pas lire au-delà de ce point.</translation>
    </message>
    <message>
        <source>XML error: %1. Correct the markup here.</source>
        <translation>Erreur XML : %1. Corrigez le balisage ici.</translation>
    </message>
    <message>
        <source>The root element is &lt;%1&gt;, not &lt;rss&gt;. An RSS 2.0 feed is one rss element (&lt;rss version=&quot;2.0&quot;&gt;) holding a channel.</source>
        <translation>L&apos;élément racine est &lt;%1&gt;, et non &lt;rss&gt;. Un flux RSS 2.0 est un élément rss (&lt;rss version=&quot;2.0&quot;&gt;) qui contient un canal.</translation>
    </message>
    <message>
        <source>The enclosure&apos;s url &quot;%1&quot; is not an absolute web address. Give the full http:// or https:// address of the file.</source>
        <translation>L&apos;url « %1 » de la pièce jointe n&apos;est pas une adresse web absolue. Indiquez l&apos;adresse complète du fichier, en http:// ou https://.</translation>
    </message>
    <message>
        <source>The enclosure lacks %1. An enclosure needs url (the file&apos;s address), length (its size in bytes) and type (its MIME type).</source>
        <translation>Il manque %1 à la pièce jointe. Une pièce jointe a besoin de url (l&apos;adresse du fichier), length (sa taille en octets) et type (son type MIME).</translation>
    </message>
    <message>
        <source>The source&apos;s url &quot;%1&quot; is not an absolute web address. Give the full http:// or https:// address of the source feed.</source>
        <translation>L&apos;url « %1 » de la source n&apos;est pas une adresse web absolue. Indiquez l&apos;adresse complète du flux source, en http:// ou https://.</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; in &lt;%2&gt; is not an RFC 822 date. Write it as day, date, month, year, time and zone: &quot;Tue, 09 Dec 2003 14:05:09 GMT&quot;.</source>
        <translation>La date « %1 » dans &lt;%2&gt; n&apos;est pas une date RFC 822. Écrivez le jour, la date, le mois, l&apos;année, l&apos;heure et le fuseau : « Tue, 09 Dec 2003 14:05:09 GMT ».</translation>
    </message>
    <message>
        <source>The guid is empty. Give the item a text that no other item uses.</source>
        <translation>Le guid est vide. Donnez à l&apos;élément un texte qu&apos;aucun autre élément n&apos;utilise.</translation>
    </message>
    <message>
        <source>The guid &quot;%1&quot; was already used on line %2. Give every item its own guid.</source>
        <translation>Le guid « %1 » est déjà utilisé à la ligne %2. Donnez à chaque élément son propre guid.</translation>
    </message>
    <message>
        <source>The guid &quot;%1&quot; counts as a permanent link (isPermaLink is absent or &quot;true&quot;) but is not a web address. Add isPermaLink=&quot;false&quot;, or make it the item&apos;s full http:// or https:// address.</source>
        <translation>Le guid « %1 » compte comme lien permanent (isPermaLink est absent ou vaut &quot;true&quot;) mais n&apos;est pas une adresse web. Ajoutez isPermaLink=&quot;false&quot;, ou donnez-lui l&apos;adresse complète de l&apos;élément, en http:// ou https://.</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; in &lt;%2&gt; is not an absolute web address. Write the full address, starting with http:// or https://.</source>
        <translation>L&apos;adresse « %1 » dans &lt;%2&gt; n&apos;est pas une adresse web absolue. Écrivez l&apos;adresse complète, commençant par http:// ou https://.</translation>
    </message>
    <message>
        <source>The rss element holds no &lt;channel&gt;. Put the feed&apos;s title, link, description and items into one channel element.</source>
        <translation>L&apos;élément rss ne contient aucun &lt;channel&gt;. Placez le titre, le lien, la description et les éléments du flux dans un seul élément channel.</translation>
    </message>
    <message>
        <source>The channel lacks %1. A channel needs a title, a link to its web site and a description.</source>
        <translation>Il manque %1 au canal. Un canal a besoin d&apos;un titre, d&apos;un lien vers son site web et d&apos;une description.</translation>
    </message>
    <message>
        <source>The item has neither a &lt;title&gt; nor a &lt;description&gt;. Add at least one of them.</source>
        <translation>L&apos;élément n&apos;a ni &lt;title&gt; ni &lt;description&gt;. Ajoutez-en au moins un.</translation>
    </message>
    <message>
        <source>The feed cannot be read.</source>
        <translation>Le flux ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The feed is not well-formed XML. Correct the markup here; the check cannot read past this point.</source>
        <translation>Le flux n&apos;est pas du XML bien formé. Corrigez le balisage ici ; la vérification ne peut pas lire au-delà de ce point.</translation>
    </message>
    <message>
        <source>&lt;%1&gt; is not an element of RSS 2.0 in &lt;%2&gt;, and no namespace claims it. Remove it, or give it the prefix of the extension it belongs to (declared on the rss element).</source>
        <translation>&lt;%1&gt; n&apos;est pas un élément de RSS 2.0 dans &lt;%2&gt;, et aucun espace de noms ne le revendique. Supprimez-le, ou donnez-lui le préfixe de l&apos;extension à laquelle il appartient (déclaré sur l&apos;élément rss).</translation>
    </message>
    <message>
        <source>&lt;%1&gt; holds a second &lt;%2&gt; (the first is on line %3). Keep one of them.</source>
        <translation>&lt;%1&gt; contient un second &lt;%2&gt; (le premier est à la ligne %3). N&apos;en gardez qu&apos;un.</translation>
    </message>
    <message>
        <source>The language &quot;%1&quot; is not a language tag of the IANA registry. Write a code such as &quot;en&quot;, &quot;en-us&quot; or &quot;de&quot;.</source>
        <translation>La langue « %1 » n&apos;est pas une étiquette de langue du registre de l&apos;IANA. Écrivez un code comme « en », « en-us » ou « fr ».</translation>
    </message>
    <message>
        <source>The ttl &quot;%1&quot; is not a whole number of minutes. Write how many minutes the feed may be cached, for example 60.</source>
        <translation>Le ttl « %1 » n&apos;est pas un nombre entier de minutes. Indiquez combien de minutes le flux peut être mis en cache, par exemple 60.</translation>
    </message>
    <message>
        <source>The image %1 &quot;%2&quot; is not a whole number of pixels from 1 to %3. Write a number within that range, or leave the element out.</source>
        <translation>La valeur %1 « %2 » de l&apos;image n&apos;est pas un nombre entier de pixels de 1 à %3. Écrivez un nombre dans cet intervalle, ou omettez l&apos;élément.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; of &lt;%2&gt; is not an e-mail address. Write the address, optionally followed by the name in parentheses: &quot;ann@example.com (Ann Example)&quot;.</source>
        <translation>La valeur « %1 » de &lt;%2&gt; n&apos;est pas une adresse électronique. Écrivez l&apos;adresse, éventuellement suivie du nom entre parenthèses : « ann@example.com (Ann Example) ».</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; in &lt;%2&gt; is relative, and readers do not know what it is relative to. Write the full address, starting with http:// or https://.</source>
        <translation>L&apos;adresse « %1 » dans &lt;%2&gt; est relative, et les lecteurs ne savent pas à quoi elle se rapporte. Écrivez l&apos;adresse complète, commençant par http:// ou https://.</translation>
    </message>
    <message>
        <source>The channel has no atom:link rel=&quot;self&quot;. Add &lt;atom:link href=&quot;(the feed&apos;s own address)&quot; rel=&quot;self&quot; type=&quot;application/rss+xml&quot;/&gt;, with xmlns:atom=&quot;http://www.w3.org/2005/Atom&quot; on the rss element, so readers know where the feed lives.</source>
        <translation>Le canal n&apos;a pas d&apos;atom:link rel=&quot;self&quot;. Ajoutez &lt;atom:link href=&quot;(l&apos;adresse du flux lui-même)&quot; rel=&quot;self&quot; type=&quot;application/rss+xml&quot;/&gt;, avec xmlns:atom=&quot;http://www.w3.org/2005/Atom&quot; sur l&apos;élément rss, pour que les lecteurs sachent où se trouve le flux.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Conseil</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>FeedFormat</name>
    <message>
        <source>The root element is not the one of the format</source>
        <translation>L’élément racine n’est pas celui du format</translation>
    </message>
    <message>
        <source>The format cannot be read</source>
        <translation>Le format ne peut pas être lu</translation>
    </message>
    <message>
        <source>The document has no root element</source>
        <translation>Le document n’a pas d’élément racine</translation>
    </message>
</context>
<context>
    <name>FeedTreeReader</name>
    <message>
        <source>An entry has more than %1 elements; the rest of it was left out</source>
        <translation>Une entrée a plus de %1 éléments ; le reste a été omis</translation>
    </message>
</context>
<context>
    <name>FeedUpload</name>
    <message>
        <source>The server is still busy; upload again when it is ready.</source>
        <translation>Le serveur est encore occupé ; relancez l&apos;envoi quand il sera prêt.</translation>
    </message>
    <message>
        <source>Not connected to a server: connect first.</source>
        <translation>Pas de connexion à un serveur : connectez-vous d&apos;abord.</translation>
    </message>
</context>
<context>
    <name>FeedValidator</name>
    <message>
        <source>Missing XML tag (&lt;?xml version=1.0&quot;?&gt;)</source>
        <translation>Balise XML manquante (&lt;?xml version=1.0&quot;?&gt;)</translation>
    </message>
    <message>
        <source>Missing &lt;rss version=&quot;&quot;&gt; field</source>
        <translation>Champ &lt;rss version=&quot;&quot;&gt; manquant</translation>
    </message>
    <message>
        <source>Missing RSS end marker (&lt;/rss&gt;)</source>
        <translation>Marqueur de fin RSS manquant (&lt;/rss&gt;)</translation>
    </message>
    <message>
        <source>Missing channel tag (&lt;channel&gt;)</source>
        <translation>Balise de canal manquante (&lt;channel&gt;)</translation>
    </message>
    <message>
        <source>Missing channel end marker (&lt;/channel&gt;)</source>
        <translation>Marqueur de fin de canal manquant (&lt;/channel&gt;)</translation>
    </message>
    <message>
        <source>Error : Nothing to validate, select a file first</source>
        <translation>Erreur : rien à valider, sélectionnez d&apos;abord un fichier</translation>
    </message>
    <message>
        <source>Error : File does not exist!</source>
        <translation>Erreur : le fichier n&apos;existe pas !</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d&apos;ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Cannot load datafile, reinstall program please!</source>
        <translation>Impossible de charger le fichier de données, veuillez réinstaller le programme !</translation>
    </message>
    <message>
        <source>Starting validation</source>
        <translation>Démarrage de la validation</translation>
    </message>
    <message>
        <source>Difference in item start and end markers (%1 &lt;item&gt; and %2 &lt;/item&gt;)</source>
        <translation>Différence entre les marqueurs de début et de fin d&apos;élément (%1 &lt;item&gt; et %2 &lt;/item&gt;)</translation>
    </message>
    <message>
        <source>error in %1 marker </source>
        <translation>erreur dans le marqueur %1 </translation>
    </message>
    <message>
        <source>This is a feed in the %1 format, not RSS 2.0: import it (File &gt; Import from &gt; From RSS file) to make an RSS 2.0 channel of it.</source>
        <translation>Ceci est un flux au format %1, pas RSS 2.0 : importez-le (Fichier &gt; Importer depuis &gt; Depuis un fichier RSS) pour en faire un canal RSS 2.0.</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Cannot create file %1: %2</source>
        <translation>Impossible de créer le fichier %1 : %2</translation>
    </message>
</context>
<context>
    <name>FolderUpload</name>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The folder %1 holds more than %2 files; nothing was uploaded.</source>
        <translation>Le dossier %1 contient plus de %2 fichiers ; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>The folder %1 holds no files to upload.</source>
        <translation>Le dossier %1 ne contient aucun fichier à envoyer.</translation>
    </message>
    <message>
        <source>the server&apos;s starting folder</source>
        <translation>le dossier de départ du serveur</translation>
    </message>
    <message>
        <source>1 file stored in %1.</source>
        <translation>1 fichier enregistré dans %1.</translation>
    </message>
    <message>
        <source>%1 files stored in %2.</source>
        <translation>%1 fichiers enregistrés dans %2.</translation>
    </message>
    <message>
        <source>Not uploaded: %1 is a symbolic link, a device or has a control character in its name.</source>
        <translation>Non envoyé : %1 est un lien symbolique, un périphérique ou contient un caractère de contrôle dans son nom.</translation>
    </message>
</context>
<context>
    <name>HttpHead</name>
    <message>
        <source>%1 is not a web address (http:// or https://).</source>
        <translation>%1 n’est pas une adresse web (http:// ou https://).</translation>
    </message>
    <message>
        <source>Cannot start a request to %1.</source>
        <translation>Impossible de lancer une requête vers %1.</translation>
    </message>
    <message>
        <source>The answer of %1 has header lines of more than %2 bytes.</source>
        <translation>La réponse de %1 a des lignes d’en-tête de plus de %2 octets.</translation>
    </message>
    <message>
        <source>The host of %1 cannot be found.</source>
        <translation>L’hôte de %1 est introuvable.</translation>
    </message>
    <message>
        <source>Cannot connect to %1.</source>
        <translation>Impossible de se connecter à %1.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 s.</source>
        <translation>%1 n’a pas répondu dans les %2 s.</translation>
    </message>
    <message>
        <source>%1 redirects more than %2 times.</source>
        <translation>%1 redirige plus de %2 fois.</translation>
    </message>
    <message>
        <source>%1 redirects to an address that is not a web address.</source>
        <translation>%1 redirige vers une adresse qui n’est pas une adresse web.</translation>
    </message>
    <message>
        <source>The request to %1 failed: %2</source>
        <translation>La requête vers %1 a échoué : %2</translation>
    </message>
</context>
<context>
    <name>IndentedText</name>
    <message>
        <source>Invalid level (%1) for item &quot;%2&quot;</source>
        <translation>Niveau non valide (%1) pour l’élément « %2 »</translation>
    </message>
</context>
<context>
    <name>JsonFeedReader</name>
    <message>
        <source>No JSON Feed version</source>
        <translation>Aucune version JSON Feed</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>Le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB and is not read</source>
        <translation>Le fichier dépasse %1 Mo et n’est pas lu</translation>
    </message>
</context>
<context>
    <name>KnownHosts</name>
    <message>
        <source>The server&apos;s host key is malformed.</source>
        <translation>La clé d’hôte du serveur est mal formée.</translation>
    </message>
</context>
<context>
    <name>LocalMedia</name>
    <message>
        <source>Not published: %1 was not found</source>
        <translation>Non publié : %1 est introuvable</translation>
    </message>
    <message>
        <source>Not published: %1 cannot be read (%2)</source>
        <translation>Non publié : impossible de lire %1 (%2)</translation>
    </message>
    <message>
        <source>Not published: %1 is not a regular file</source>
        <translation>Non publié : %1 n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Not published: %1 is not a picture, audio or video file</source>
        <translation>Non publié : %1 n&apos;est pas un fichier image, audio ou vidéo</translation>
    </message>
</context>
<context>
    <name>MediaProbe</name>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Impossible d’ouvrir le fichier %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not an audio or video file (its content is %2).</source>
        <translation>%1 n’est pas un fichier audio ou vidéo (son contenu est %2).</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>The server answers %1 for %2.</source>
        <translation>Le serveur répond %1 pour %2.</translation>
    </message>
    <message>
        <source>The server does not tell the length of %1.</source>
        <translation>Le serveur n’indique pas la longueur de %1.</translation>
    </message>
</context>
<context>
    <name>OpmlImport</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d&apos;ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Error..</source>
        <translation>Erreur..</translation>
    </message>
    <message>
        <source>Importing action done..</source>
        <translation>Importation terminée..</translation>
    </message>
    <message>
        <source>Saving file to disk..</source>
        <translation>Enregistrement du fichier..</translation>
    </message>
    <message>
        <source>The transfer did not complete.</source>
        <translation>Le transfert n&apos;a pas abouti.</translation>
    </message>
</context>
<context>
    <name>PasswordStore</name>
    <message>
        <source>The desktop keyring refused the password of %1: %2</source>
        <translation>Le trousseau du bureau a refusé le mot de passe de %1 : %2</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>RSS 2.0 channel authoring</source>
        <translation>Création de canaux RSS 2.0</translation>
    </message>
    <message>
        <source>with a small blog tool beside it</source>
        <translation>avec un petit outil de blog à côté</translation>
    </message>
    <message>
        <source>Starting, one moment please...</source>
        <translation>Démarrage, un instant je vous prie...</translation>
    </message>
    <message>
        <source>RSS 2.0 channel authoring and blogging</source>
        <translation>Création de canaux RSS 2.0 et blog</translation>
    </message>
    <message>
        <source>Made by hollicore</source>
        <translation>Réalisé par hollicore</translation>
    </message>
    <message>
        <source>Click the picture or press Esc to close</source>
        <translation>Cliquez sur l&apos;image ou appuyez sur Échap pour fermer</translation>
    </message>
</context>
<context>
    <name>PodcastArtwork</name>
    <message>
        <source>The picture %1 cannot be read.</source>
        <translation>L&apos;image %1 ne peut pas être lue.</translation>
    </message>
    <message>
        <source>greyscale</source>
        <translation>en niveaux de gris</translation>
    </message>
    <message>
        <source>The JPEG picture is damaged: its size cannot be read.</source>
        <translation>L&apos;image JPEG est endommagée : sa taille ne peut pas être lue.</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>en CMJN</translation>
    </message>
    <message>
        <source>The artwork must be a JPEG or PNG picture.</source>
        <translation>La pochette doit être une image JPEG ou PNG.</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>The artwork must be square; this picture is %1.</source>
        <translation>La pochette doit être carrée ; cette image fait %1.</translation>
    </message>
    <message>
        <source>The artwork must be %1 to %2 pixels a side; this picture is %3.</source>
        <translation>La pochette doit faire %1 à %2 pixels de côté ; cette image fait %3.</translation>
    </message>
    <message>
        <source>The artwork must be in RGB colours; this picture is %1.</source>
        <translation>La pochette doit être en couleurs RVB ; cette image est %1.</translation>
    </message>
</context>
<context>
    <name>PodcastCheck</name>
    <message>
        <source>The &lt;itunes:image&gt; has no href. Give the address of the podcast&apos;s artwork: href=&quot;https://...&quot;.</source>
        <translation>&lt;itunes:image&gt; n’a pas de href. Indiquez l’adresse de l’illustration du podcast : href=&quot;https://...&quot;.</translation>
    </message>
    <message>
        <source>The episode&apos;s &lt;itunes:image&gt; has no href. Give the address of the episode&apos;s artwork, or remove the element.</source>
        <translation>Le &lt;itunes:image&gt; de l’épisode n’a pas de href. Indiquez l’adresse de l’illustration de l’épisode ou supprimez l’élément.</translation>
    </message>
    <message>
        <source>&lt;podcast:%1&gt; lacks %2. Give url (the file&apos;s address) and type (its MIME type).</source>
        <translation>Il manque %2 à &lt;podcast:%1&gt;. Indiquez url (l’adresse du fichier) et type (son type MIME).</translation>
    </message>
    <message>
        <source>&lt;podcast:locked&gt; names no owner. Add owner=&quot;(the owner&apos;s e-mail address)&quot;, so a directory can ask the owner before the feed moves.</source>
        <translation>&lt;podcast:locked&gt; ne nomme aucun propriétaire. Ajoutez owner=&quot;(adresse e-mail du propriétaire)&quot; pour qu’un annuaire puisse le consulter avant que le flux ne déménage.</translation>
    </message>
    <message>
        <source>&lt;podcast:funding&gt; has no url. Give the address of the page where listeners support the podcast.</source>
        <translation>&lt;podcast:funding&gt; n’a pas d’url. Indiquez l’adresse de la page où les auditeurs soutiennent le podcast.</translation>
    </message>
    <message>
        <source>The itunes prefix is declared with the namespace &quot;%1&quot;. Declare it exactly as xmlns:itunes=&quot;http://www.itunes.com/dtds/podcast-1.0.dtd&quot;: directories know no other.</source>
        <translation>Le préfixe itunes est déclaré avec l’espace de noms « %1 ». Déclarez-le exactement ainsi : xmlns:itunes=&quot;http://www.itunes.com/dtds/podcast-1.0.dtd&quot; ; les annuaires n’en connaissent pas d’autre.</translation>
    </message>
    <message>
        <source>The &lt;itunes:category&gt; has no text. Write the category&apos;s name as its text attribute: &lt;itunes:category text=&quot;Technology&quot;/&gt;.</source>
        <translation>&lt;itunes:category&gt; n’a pas de text. Écrivez le nom de la catégorie dans son attribut text : &lt;itunes:category text=&quot;Technology&quot;/&gt;.</translation>
    </message>
    <message>
        <source>The category &quot;%1&quot; must be written &quot;%2&quot;, in exactly this spelling and case.</source>
        <translation>La catégorie « %1 » doit s’écrire « %2 », exactement avec cette orthographe et ces majuscules.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no subcategory of &quot;%2&quot; in the directory&apos;s list. Pick one of its subcategories from the list, or leave it out.</source>
        <translation>« %1 » n’est pas une sous-catégorie de « %2 » dans la liste de l’annuaire. Choisissez l’une de ses sous-catégories dans la liste, ou omettez-la.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no subcategory of &quot;%2&quot; in the directory&apos;s list. Did you mean &quot;%3&quot;?</source>
        <translation>« %1 » n’est pas une sous-catégorie de « %2 » dans la liste de l’annuaire. Vouliez-vous dire « %3 » ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no category of the directory&apos;s list. Pick one from the list (the Podcast tab of the channel window shows it).</source>
        <translation>« %1 » n’est pas une catégorie de la liste de l’annuaire. Choisissez-en une dans la liste (l’onglet Podcast de la fenêtre du canal l’affiche).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no category of the directory&apos;s list. Did you mean &quot;%2&quot;?</source>
        <translation>« %1 » n’est pas une catégorie de la liste de l’annuaire. Vouliez-vous dire « %2 » ?</translation>
    </message>
    <message>
        <source>The item holds a second &lt;enclosure&gt; (the first is on line %1). An episode has one media file: keep one of them.</source>
        <translation>L’élément contient un second &lt;enclosure&gt; (le premier est à la ligne %1). Un épisode a un seul fichier média : gardez-en un.</translation>
    </message>
    <message>
        <source>The enclosure has no url. Give the full http:// or https:// address of the episode&apos;s media file.</source>
        <translation>L’enclosure n’a pas d’url. Indiquez l’adresse http:// ou https:// complète du fichier média de l’épisode.</translation>
    </message>
    <message>
        <source>The media file &quot;%1&quot; is already the enclosure of the item on line %2. Every episode needs a file of its own.</source>
        <translation>Le fichier média « %1 » est déjà l’enclosure de l’élément de la ligne %2. Chaque épisode a besoin de son propre fichier.</translation>
    </message>
    <message>
        <source>The episode is an %1 file: Apple Podcasts does not take it. Offer it as MP3 or M4A (AAC) instead.</source>
        <translation>L’épisode est un fichier %1 : Apple Podcasts ne l’accepte pas. Proposez-le plutôt en MP3 ou en M4A (AAC).</translation>
    </message>
    <message>
        <source>The enclosure has no type. Write the media file&apos;s MIME type, such as type=&quot;audio/mpeg&quot; for an MP3 file.</source>
        <translation>L’enclosure n’a pas de type. Écrivez le type MIME du fichier média, par exemple type=&quot;audio/mpeg&quot; pour un fichier MP3.</translation>
    </message>
    <message>
        <source>The media type &quot;%1&quot; is not one that directories take. Publish the episode as .m4a, .mp3, .mov, .mp4, .m4v or .pdf, with its type (audio/mpeg, audio/x-m4a, video/mp4 ...).</source>
        <translation>Les annuaires n’acceptent pas le type de média « %1 ». Publiez l’épisode en .m4a, .mp3, .mov, .mp4, .m4v ou .pdf, avec son type (audio/mpeg, audio/x-m4a, video/mp4 ...).</translation>
    </message>
    <message>
        <source>The media address &quot;%1&quot; does not end in .m4a, .mp3, .mov, .mp4, .m4v or .pdf. Some directories go by the name: give the file its ending.</source>
        <translation>L’adresse du média « %1 » ne se termine pas par .m4a, .mp3, .mov, .mp4, .m4v ou .pdf. Certains annuaires se fient au nom : donnez au fichier son extension.</translation>
    </message>
    <message>
        <source>The podcast:guid &quot;%1&quot; is not a UUID. Write the UUID made from the feed&apos;s address (the Podcast tab of the channel window makes it).</source>
        <translation>Le podcast:guid « %1 » n’est pas un UUID. Écrivez l’UUID tiré de l’adresse du flux (l’onglet Podcast de la fenêtre du canal le calcule).</translation>
    </message>
    <message>
        <source>&lt;podcast:locked&gt; holds &quot;%1&quot;. Write yes (other directories may not take the feed over) or no.</source>
        <translation>&lt;podcast:locked&gt; contient « %1 ». Écrivez yes (les autres annuaires ne peuvent pas reprendre le flux) ou no.</translation>
    </message>
    <message>
        <source>The funding text is %1 characters long; apps show at most %2. Shorten it.</source>
        <translation>Le texte de soutien fait %1 caractères ; les applications en affichent au plus %2. Raccourcissez-le.</translation>
    </message>
    <message>
        <source>&lt;itunes:explicit&gt; holds &quot;%1&quot;. Write true or false.</source>
        <translation>&lt;itunes:explicit&gt; contient « %1 ». Écrivez true ou false.</translation>
    </message>
    <message>
        <source>The description is %1 bytes long; directories take at most %2. Shorten it.</source>
        <translation>La description fait %1 octets ; les annuaires en acceptent au plus %2. Raccourcissez-la.</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; has a two-digit year or a one-letter zone, which RFC 2822 no longer allows. Write it as &quot;Tue, 09 Dec 2003 14:05:09 GMT&quot;.</source>
        <translation>La date « %1 » a une année à deux chiffres ou un fuseau d’une lettre, ce que la RFC 2822 n’autorise plus. Écrivez-la sous la forme &quot;Tue, 09 Dec 2003 14:05:09 GMT&quot;.</translation>
    </message>
    <message>
        <source>The episode has no &lt;guid&gt;. Give it one that never changes, or apps download it again whenever its title or link changes.</source>
        <translation>L’épisode n’a pas de &lt;guid&gt;. Donnez-lui-en un qui ne change jamais, sinon les applications le téléchargent de nouveau à chaque changement de titre ou de lien.</translation>
    </message>
    <message>
        <source>The episode has no &lt;pubDate&gt;. Add its publication date, so apps put it in order.</source>
        <translation>L’épisode n’a pas de &lt;pubDate&gt;. Ajoutez sa date de publication pour que les applications le classent.</translation>
    </message>
    <message>
        <source>The enclosure&apos;s length is missing or 0. Write the size of the media file in bytes.</source>
        <translation>La length de l’enclosure manque ou vaut 0. Écrivez la taille du fichier média en octets.</translation>
    </message>
    <message>
        <source>The enclosure&apos;s length &quot;%1&quot; is no number of bytes. Write the size of the media file in bytes, digits only.</source>
        <translation>La length « %1 » de l’enclosure n’est pas un nombre d’octets. Écrivez la taille du fichier média en octets, en chiffres seulement.</translation>
    </message>
    <message>
        <source>The enclosure&apos;s length %1 looks like the episode&apos;s duration in seconds. Write the size of the media file in bytes.</source>
        <translation>La length %1 de l’enclosure ressemble à la durée de l’épisode en secondes. Écrivez la taille du fichier média en octets.</translation>
    </message>
    <message>
        <source>The channel has no &lt;itunes:image&gt;. Add the podcast&apos;s artwork, a square JPEG or PNG picture of 1400 to 3000 pixels: &lt;itunes:image href=&quot;https://...&quot;/&gt;.</source>
        <translation>Le canal n’a pas de &lt;itunes:image&gt;. Ajoutez l’illustration du podcast, une image JPEG ou PNG carrée de 1400 à 3000 pixels : &lt;itunes:image href=&quot;https://...&quot;/&gt;.</translation>
    </message>
    <message>
        <source>The channel has no &lt;itunes:category&gt;. Add one from the directory&apos;s list, for example &lt;itunes:category text=&quot;Technology&quot;/&gt;.</source>
        <translation>Le canal n’a pas de &lt;itunes:category&gt;. Ajoutez-en une de la liste de l’annuaire, par exemple &lt;itunes:category text=&quot;Technology&quot;/&gt;.</translation>
    </message>
    <message>
        <source>The channel has no &lt;itunes:explicit&gt;. Add &lt;itunes:explicit&gt;false&lt;/itunes:explicit&gt;, or true when the podcast holds explicit content.</source>
        <translation>Le canal n’a pas de &lt;itunes:explicit&gt;. Ajoutez &lt;itunes:explicit&gt;false&lt;/itunes:explicit&gt;, ou true si le podcast a un contenu explicite.</translation>
    </message>
    <message>
        <source>The podcast:guid &quot;%1&quot; is not the one made from the feed&apos;s address %2, which is &quot;%3&quot;. Keep it when the feed moved there; a new podcast takes the one made from its address.</source>
        <translation>Le podcast:guid « %1 » n’est pas celui tiré de l’adresse du flux %2, qui est « %3 ». Gardez-le si le flux y a déménagé ; un nouveau podcast prend celui tiré de son adresse.</translation>
    </message>
    <message>
        <source>The feed does not declare the itunes namespace. Add xmlns:itunes=&quot;http://www.itunes.com/dtds/podcast-1.0.dtd&quot; to the rss element: podcast directories need it.</source>
        <translation>Le flux ne déclare pas l’espace de noms itunes. Ajoutez xmlns:itunes=&quot;http://www.itunes.com/dtds/podcast-1.0.dtd&quot; à l’élément rss : les annuaires de podcasts en ont besoin.</translation>
    </message>
    <message>
        <source>The feed does not declare the content namespace. Add xmlns:content=&quot;http://purl.org/rss/1.0/modules/content/&quot; to the rss element, as directories expect.</source>
        <translation>Le flux ne déclare pas l’espace de noms content. Ajoutez xmlns:content=&quot;http://purl.org/rss/1.0/modules/content/&quot; à l’élément rss, comme les annuaires l’attendent.</translation>
    </message>
    <message>
        <source>The item has no &lt;enclosure&gt;, so directories leave it out. Add the episode&apos;s media file, or remove the item.</source>
        <translation>L’élément n’a pas d’&lt;enclosure&gt;, les annuaires l’ignorent donc. Ajoutez le fichier média de l’épisode ou supprimez l’élément.</translation>
    </message>
    <message>
        <source>The podcast has no episode: no item holds an &lt;enclosure&gt;. Add an episode with its media file.</source>
        <translation>Le podcast n’a aucun épisode : aucun élément ne contient d’&lt;enclosure&gt;. Ajoutez un épisode avec son fichier média.</translation>
    </message>
    <message>
        <source>The artwork address &quot;%1&quot; is not an absolute web address. Put the picture on the web server and give its full http:// or https:// address.</source>
        <translation>L’adresse de l’illustration « %1 » n’est pas une adresse web absolue. Placez l’image sur le serveur web et indiquez son adresse http:// ou https:// complète.</translation>
    </message>
    <message>
        <source>The artwork could not be read (%1), so its size and format are not checked.</source>
        <translation>L’illustration n’a pas pu être lue (%1) : sa taille et son format ne sont donc pas vérifiés.</translation>
    </message>
    <message>
        <source>The artwork is not a JPEG or PNG picture. Save it as JPEG or PNG.</source>
        <translation>L’illustration n’est pas une image JPEG ou PNG. Enregistrez-la en JPEG ou en PNG.</translation>
    </message>
    <message>
        <source>The artwork is %1 x %2 pixels: it must be square. Crop it to equal width and height.</source>
        <translation>L’illustration fait %1 x %2 pixels : elle doit être carrée. Recadrez-la à largeur et hauteur égales.</translation>
    </message>
    <message>
        <source>The artwork is %1 x %2 pixels; directories take 1400 to 3000 pixels a side. Scale it into that range.</source>
        <translation>L’illustration fait %1 x %2 pixels ; les annuaires acceptent 1400 à 3000 pixels de côté. Redimensionnez-la dans cette plage.</translation>
    </message>
    <message>
        <source>The artwork is a greyscale picture. Save it with RGB colours.</source>
        <translation>L’illustration est en niveaux de gris. Enregistrez-la en couleurs RVB.</translation>
    </message>
    <message>
        <source>The artwork has CMYK colours, for print. Save it with RGB colours.</source>
        <translation>L’illustration est en couleurs CMJN, pour l’impression. Enregistrez-la en couleurs RVB.</translation>
    </message>
    <message>
        <source>Checking media %1 of %2: %3</source>
        <translation>Vérification du média %1 sur %2 : %3</translation>
    </message>
    <message>
        <source>The media file %1 cannot be reached: %2. Correct the address, or upload the file.</source>
        <translation>Le fichier média %1 est injoignable : %2. Corrigez l’adresse ou téléversez le fichier.</translation>
    </message>
    <message>
        <source>The server answers %1 for the media file %2. Upload the file, or correct the address.</source>
        <translation>Le serveur répond %1 pour le fichier média %2. Téléversez le fichier ou corrigez l’adresse.</translation>
    </message>
    <message>
        <source>The enclosure gives %1 as the length of %2, the server %3 bytes. Write the server&apos;s size in bytes.</source>
        <translation>L’enclosure donne %1 comme longueur de %2, le serveur %3 octets. Écrivez la taille donnée par le serveur, en octets.</translation>
    </message>
    <message>
        <source>no number</source>
        <translation>aucun nombre</translation>
    </message>
    <message>
        <source>The server does not send &quot;Accept-Ranges: bytes&quot; for %1, so apps can neither resume nor seek in it. Turn byte ranges on for the media files.</source>
        <translation>Le serveur n’envoie pas &quot;Accept-Ranges: bytes&quot; pour %1 : les applications ne peuvent ni reprendre ni se déplacer dans le fichier. Activez les plages d’octets pour les fichiers média.</translation>
    </message>
    <message>
        <source>Media check stopped</source>
        <translation>Vérification des médias arrêtée</translation>
    </message>
    <message>
        <source>Media check done</source>
        <translation>Vérification des médias terminée</translation>
    </message>
</context>
<context>
    <name>ReferencedFileCopier</name>
    <message>
        <source>Copying image file # %1</source>
        <translation>Copie du fichier image n° %1</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n&apos;est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>RssImport</name>
    <message>
        <source>Parsing RSS file</source>
        <translation>Lecture du fichier RSS</translation>
    </message>
    <message>
        <source>Parsing done, cleaning up</source>
        <translation>Lecture terminée, nettoyage</translation>
    </message>
    <message>
        <source>This does not seem to be a valid RSS file</source>
        <translation>Ce fichier ne semble pas être un fichier RSS valide</translation>
    </message>
    <message>
        <source>Saving resulting file to disk...</source>
        <translation>Enregistrement du fichier obtenu...</translation>
    </message>
    <message>
        <source>%1 retrieved and parsed succesfully</source>
        <translation>%1 récupéré et lu avec succès</translation>
    </message>
    <message>
        <source>Please fill in complete url of file to be retrieved</source>
        <translation>Veuillez saisir l&apos;URL complète du fichier à récupérer</translation>
    </message>
    <message>
        <source>Feeds of %1 are not supported at this time.</source>
        <translation>Les flux de %1 ne sont pas pris en charge pour le moment.</translation>
    </message>
    <message>
        <source>It is an HTML page, not a feed.</source>
        <translation>C’est une page HTML, pas un flux.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Le fichier est vide.</translation>
    </message>
    <message>
        <source>It is not a feed.</source>
        <translation>Ce n’est pas un flux.</translation>
    </message>
    <message>
        <source>It looks like a feed in the %1 format, but it cannot be read: %2</source>
        <translation>Cela ressemble à un flux au format %1, mais il ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The feed is not well-formed (%1); it was imported as far as it could be read.</source>
        <translation>Le flux n’est pas bien formé (%1) ; il a été importé dans la mesure où il a pu être lu.</translation>
    </message>
</context>
<context>
    <name>ServerFields</name>
    <message>
        <source>&amp;Protocol</source>
        <translation>&amp;Protocole</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>FTP over TLS</source>
        <translation>FTP sur TLS</translation>
    </message>
    <message>
        <source>SFTP</source>
        <translation>SFTP</translation>
    </message>
    <message>
        <source>&amp;Server address</source>
        <translation>Adresse du &amp;serveur</translation>
    </message>
    <message>
        <source>Host name or address of the server, optionally followed by a colon and a port</source>
        <translation>Nom d&apos;hôte ou adresse du serveur, éventuellement suivi de deux-points et d&apos;un port</translation>
    </message>
    <message>
        <source>&amp;Username</source>
        <translation>&amp;Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Pass&amp;word</source>
        <translation>&amp;Mot de passe</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file %1 is being written by another program that does not finish; nothing was written.</source>
        <translation>Le fichier de paramètres %1 est en cours d&apos;écriture par un autre programme qui ne termine pas ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 does not start with a quoted value name. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 ne commence pas par un nom de valeur entre guillemets. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has no &apos;=&apos; after the value name. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 n&apos;a pas de &apos;=&apos; après le nom de valeur. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has a string value that is not a complete quoted text. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 a une valeur texte qui n&apos;est pas un texte complet entre guillemets. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has an integer value that is not a whole number from -2147483648 to 2147483647. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 a une valeur entière qui n&apos;est pas un nombre entier de -2147483648 à 2147483647. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has the type &quot;%3&quot;; only string and integer are known. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 a le type « %3 » ; seuls string et integer sont connus. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has text after the value. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 contient du texte après la valeur. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier %1 : %2</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has a key without its closing &apos;]&apos;. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 a une clé sans &apos;]&apos; fermant. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 has an empty key path. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 a un chemin de clé vide. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: line %2 holds a value before any [key]. Correct or remove the file; it is left as it is.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu : la ligne %2 contient une valeur avant toute [clé]. Corrigez ou supprimez le fichier ; il reste tel quel.</translation>
    </message>
    <message>
        <source>Invalid data type for &quot;%1&quot; under %2: it is a string value, an integer value was expected (settings file %3).</source>
        <translation>Type de données non valide pour « %1 » sous %2 : c&apos;est une valeur texte, une valeur entière était attendue (fichier de paramètres %3).</translation>
    </message>
    <message>
        <source>Invalid data type for &quot;%1&quot; under %2: it is an integer value, a string value was expected (settings file %3).</source>
        <translation>Type de données non valide pour « %1 » sous %2 : c&apos;est une valeur entière, une valeur texte était attendue (fichier de paramètres %3).</translation>
    </message>
    <message>
        <source>Invalid settings key &quot;%1&quot;.</source>
        <translation>Clé de paramètres « %1 » non valide.</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; under %2 does not exist.</source>
        <translation>La valeur « %1 » sous %2 n&apos;existe pas.</translation>
    </message>
</context>
<context>
    <name>SyncPanel</name>
    <message>
        <source>&amp;Remove files from the server that are no longer published</source>
        <translation>&amp;Retirer du serveur les fichiers qui ne sont plus publiés</translation>
    </message>
    <message>
        <source>Only files this program uploaded to this folder are removed; more than 256 are asked about first.</source>
        <translation>Seuls les fichiers que ce programme a envoyés dans ce dossier sont retirés ; au-delà de 256, une confirmation est demandée.</translation>
    </message>
    <message>
        <source>What the upload will send and remove</source>
        <translation>Ce que l&apos;envoi va transférer et retirer</translation>
    </message>
    <message>
        <source>This file</source>
        <translation>Ce fichier</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>%v / %m</source>
        <translation>%v / %m</translation>
    </message>
    <message>
        <source>All bytes</source>
        <translation>Tous les octets</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Temps restant</translation>
    </message>
</context>
<context>
    <name>TKLocalizerOnFly</name>
    <message>
        <source>LANGUAGE_NAME</source>
        <translation>Français</translation>
    </message>
</context>
<context>
    <name>Tchannelchild</name>
    <message>
        <source>Channel tree</source>
        <translation>Arbre du canal</translation>
    </message>
    <message>
        <source>font-weight: bold; padding: 4px;</source>
        <translation>font-weight: bold; padding: 4px;</translation>
    </message>
    <message>
        <source>Expand tree</source>
        <translation>Tout déplier</translation>
    </message>
    <message>
        <source>Collapse tree</source>
        <translation>Tout replier</translation>
    </message>
    <message>
        <source>Channel information</source>
        <translation>Informations du canal</translation>
    </message>
    <message>
        <source>Channel information </source>
        <translation>Informations du canal </translation>
    </message>
    <message>
        <source>Channel title</source>
        <translation>Titre du canal</translation>
    </message>
    <message>
        <source>Link to channel&apos;s website</source>
        <translation>Site web du canal</translation>
    </message>
    <message>
        <source>Description of channel</source>
        <translation>Description du canal</translation>
    </message>
    <message>
        <source>Managing editor</source>
        <translation>Rédacteur en chef</translation>
    </message>
    <message>
        <source>Email address for person responsible for editorial content</source>
        <translation>Adresse e-mail de la personne responsable du contenu éditorial</translation>
    </message>
    <message>
        <source>Webmaster</source>
        <translation>Webmestre</translation>
    </message>
    <message>
        <source>Email address for person responsible for technical issues relating to channel</source>
        <translation>Adresse e-mail de la personne responsable des questions techniques du canal</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Copyright notice for content in the channel</source>
        <translation>Mention de copyright pour le contenu du canal</translation>
    </message>
    <message>
        <source>Publishing date</source>
        <translation>Date de publication</translation>
    </message>
    <message>
        <source>Insert current date &amp;&amp; time</source>
        <translation>Date du jour</translation>
    </message>
    <message>
        <source>Insert current date &amp; time</source>
        <translation>Insérer la date &amp; l&apos;heure actuelles</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Time to live (TTL)</source>
        <translation>Durée de vie (TTL)</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>60</source>
        <translation>60</translation>
    </message>
    <message>
        <source>90</source>
        <translation>90</translation>
    </message>
    <message>
        <source>120</source>
        <translation>120</translation>
    </message>
    <message>
        <source>150</source>
        <translation>150</translation>
    </message>
    <message>
        <source>180</source>
        <translation>180</translation>
    </message>
    <message>
        <source>210</source>
        <translation>210</translation>
    </message>
    <message>
        <source>Process, export,  &amp;&amp; save feed information</source>
        <translation>Traiter, exporter &amp;&amp; enregistrer</translation>
    </message>
    <message>
        <source>Process, export,  &amp; save feed information</source>
        <translation>Traiter, exporter &amp; enregistrer le flux</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Fermer sans enregistrer</translation>
    </message>
    <message>
        <source>Close file without saving</source>
        <translation>Fermer le fichier sans enregistrer</translation>
    </message>
    <message>
        <source>Edit feed item</source>
        <translation>Modifier l&apos;élément du flux</translation>
    </message>
    <message>
        <source>Edit selected feed item data</source>
        <translation>Modifier les données de l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Title of article</source>
        <translation>Titre de l&apos;article</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Link local document</source>
        <translation>Lier un fichier local</translation>
    </message>
    <message>
        <source>Retrieve link from browser history</source>
        <translation>Depuis l&apos;historique</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Short descriptive text of article (500 chars max)</source>
        <translation>Court texte descriptif de l&apos;article (500 caractères max.)</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Category of article</source>
        <translation>Catégorie de l&apos;article</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>The authors name and email address (name (emailaddress))</source>
        <translation>Nom et adresse e-mail de l&apos;auteur (nom (adresse e-mail))</translation>
    </message>
    <message>
        <source>Article</source>
        <translation>Article</translation>
    </message>
    <message>
        <source>Update feed items</source>
        <translation>Mettre à jour les éléments</translation>
    </message>
    <message>
        <source>Cancel without making changes</source>
        <translation>Annuler sans modifier</translation>
    </message>
    <message>
        <source>New feed item</source>
        <translation>Nouvel élément</translation>
    </message>
    <message>
        <source>Add item to feed</source>
        <translation>Ajouter un élément au flux</translation>
    </message>
    <message>
        <source>Clear entries in edit boxes</source>
        <translation>Vider les champs de saisie</translation>
    </message>
    <message>
        <source>&amp;Delete section</source>
        <translation>&amp;Supprimer la section</translation>
    </message>
    <message>
        <source>Edit selected row</source>
        <translation>Modifier la ligne sélectionnée</translation>
    </message>
    <message>
        <source>Validate feed</source>
        <translation>Valider le flux</translation>
    </message>
    <message>
        <source>New title</source>
        <translation>Nouveau titre</translation>
    </message>
    <message>
        <source>Description of feed</source>
        <translation>Description du flux</translation>
    </message>
    <message>
        <source>en-us</source>
        <translation>en-us</translation>
    </message>
    <message>
        <source>Cannot export to &quot;%1&quot;: the file name is empty. Choose a name such as news.rss.</source>
        <translation>Impossible d&apos;exporter vers « %1 » : le nom de fichier est vide. Choisissez un nom comme news.rss.</translation>
    </message>
    <message>
        <source>Exporting and saving RSS file</source>
        <translation>Exportation et enregistrement du fichier RSS</translation>
    </message>
    <message>
        <source>File %1 succesfully exported to RSS format, Data has been saved.</source>
        <translation>Le fichier %1 a été exporté au format RSS, les données ont été enregistrées.</translation>
    </message>
    <message>
        <source>RSS files (*.rss);;XML file (*.xml)</source>
        <translation>Fichiers RSS (*.rss);;Fichier XML (*.xml)</translation>
    </message>
    <message>
        <source>Add &amp;image section</source>
        <translation>Ajouter une section &amp;image</translation>
    </message>
</context>
<context>
    <name>TemplateFiles</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d&apos;ouvrir le fichier %1</translation>
    </message>
</context>
<context>
    <name>Tfrm_about</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>Tfrm_article</name>
    <message>
        <source>Blog Tool</source>
        <translation>Outil de blog</translation>
    </message>
    <message>
        <source>Add blog information to current article</source>
        <translation>Ajouter les informations de blog à l&apos;article actuel</translation>
    </message>
    <message>
        <source>Add entry</source>
        <translation>Ajouter le billet</translation>
    </message>
    <message>
        <source>Save changes to blog database</source>
        <translation>Enregistrer les modifications dans la base de données du blog</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Delete selected entry</source>
        <translation>Supprimer le billet sélectionné</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Repair blogging database</source>
        <translation>Réparer la base de données du blog</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Réparer</translation>
    </message>
    <message>
        <source>Publish Blog to your server</source>
        <translation>Publier le blog sur votre serveur</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publier</translation>
    </message>
    <message>
        <source>Configure blog data</source>
        <translation>Configurer les données du blog</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Configurer</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Enter your title here</source>
        <translation>Saisissez votre titre ici</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Article link</source>
        <translation>Lien de l&apos;article</translation>
    </message>
    <message>
        <source>http://</source>
        <translation>http://</translation>
    </message>
    <message>
        <source>Retrieve link from browser history</source>
        <translation>Récupérer un lien dans l&apos;historique du navigateur</translation>
    </message>
    <message>
        <source>Link description</source>
        <translation>Description du lien</translation>
    </message>
    <message>
        <source>Enter link description here</source>
        <translation>Saisissez ici la description du lien</translation>
    </message>
    <message>
        <source>Change font</source>
        <translation>Changer la police</translation>
    </message>
    <message>
        <source>Change fontsize</source>
        <translation>Changer la taille de la police</translation>
    </message>
    <message>
        <source>Change text color</source>
        <translation>Changer la couleur du texte</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Strikethru</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>S</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation>Insérer un lien</translation>
    </message>
    <message>
        <source>Load page...</source>
        <translation>Charger une page...</translation>
    </message>
    <message>
        <source>Double-click a day to give the selected entry that date</source>
        <translation>Double-cliquez sur un jour pour donner cette date au billet sélectionné</translation>
    </message>
    <message>
        <source>Active Items</source>
        <translation>Billets actifs</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Archived items</source>
        <translation>Billets archivés</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>&amp;Blog Actions</source>
        <translation>Actions du &amp;blog</translation>
    </message>
    <message>
        <source>Exit Blog tool</source>
        <translation>Quitter l&apos;outil de blog</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Compact database</source>
        <translation>Compacter la base de données</translation>
    </message>
    <message>
        <source>&amp;Publish Blog</source>
        <translation>&amp;Publier le blog</translation>
    </message>
    <message>
        <source>&amp;Edit selected entry</source>
        <translation>&amp;Modifier le billet sélectionné</translation>
    </message>
    <message>
        <source>&amp;Create new entry</source>
        <translation>&amp;Créer un billet</translation>
    </message>
    <message>
        <source>&amp;Delete selected entry</source>
        <translation>&amp;Supprimer le billet sélectionné</translation>
    </message>
    <message>
        <source>&amp;Toggle archive status</source>
        <translation>Changer l&apos;état d&apos;&amp;archivage</translation>
    </message>
    <message>
        <source>Toggle archive status</source>
        <translation>Changer l&apos;état d&apos;archivage</translation>
    </message>
    <message>
        <source>Entry date</source>
        <translation>Date de l’entrée</translation>
    </message>
    <message>
        <source>Date and time of the entry selected in the list; type new ones and press Enter to save them</source>
        <translation>Date et heure de l’entrée sélectionnée dans la liste ; saisissez-en de nouvelles et appuyez sur Entrée pour les enregistrer</translation>
    </message>
</context>
<context>
    <name>Tfrm_blogconfig</name>
    <message>
        <source>Blog Configuration</source>
        <translation>Configuration du blog</translation>
    </message>
    <message>
        <source>The name, owner and e-mail address of your blog appear on its published pages.</source>
        <translation>Le nom, le propriétaire et l&apos;adresse e-mail de votre blog figurent sur ses pages publiées.</translation>
    </message>
    <message>
        <source>Blogname</source>
        <translation>Nom du blog</translation>
    </message>
    <message>
        <source>Name of blog owner</source>
        <translation>Nom du propriétaire du blog</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>&amp;Change data</source>
        <translation>&amp;Modifier les données</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>Tfrm_busy</name>
    <message>
        <source>Loading document</source>
        <translation>Chargement du document</translation>
    </message>
    <message>
        <source>Loading webdocument, one moment please</source>
        <translation>Chargement du document web, un instant je vous prie</translation>
    </message>
</context>
<context>
    <name>Tfrm_config</name>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Votre nom</translation>
    </message>
    <message>
        <source>Your name will be used in the managing editor entries, leave blank for manual input</source>
        <translation>Votre nom sera utilisé comme rédacteur en chef ; laissez vide pour le saisir vous-même</translation>
    </message>
    <message>
        <source>Your emailaddress</source>
        <translation>Votre adresse e-mail</translation>
    </message>
    <message>
        <source>Link to your website / rss feed</source>
        <translation>Lien vers votre site web / flux RSS</translation>
    </message>
    <message>
        <source>Check this option if you want the article editor to run in Blog mode</source>
        <translation>Cochez cette option pour que l&apos;éditeur d&apos;articles fonctionne en mode blog</translation>
    </message>
    <message>
        <source>Run editor in Blog mode</source>
        <translation>Éditeur en mode blog</translation>
    </message>
    <message>
        <source>Load item article on selection</source>
        <translation>Charger l&apos;article de l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>&amp;Save details</source>
        <translation>&amp;Enregistrer</translation>
    </message>
</context>
<context>
    <name>Tfrm_exportdb</name>
    <message>
        <source>Export to Database</source>
        <translation>Exporter vers une base de données</translation>
    </message>
    <message>
        <source>Output path &amp;&amp; filename</source>
        <translation>Chemin &amp;&amp; nom du fichier de sortie</translation>
    </message>
    <message>
        <source>Output path and filename, this is where the database will be created.</source>
        <translation>Chemin et nom du fichier de sortie : la base de données sera créée ici.</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select output directory</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Table name in database</source>
        <translation>Nom de la table dans la base</translation>
    </message>
    <message>
        <source>There will be two tables in the database, the first one is hardcoded and set to ChannelInformation, the second one will hold the feeditem information, you can name this table whatever you want.</source>
        <translation>La base de données contiendra deux tables : la première s&apos;appelle toujours ChannelInformation, la seconde contiendra les éléments du flux et vous pouvez la nommer comme vous le souhaitez.</translation>
    </message>
    <message>
        <source>Database version</source>
        <translation>Version de la base</translation>
    </message>
    <message>
        <source>Select the version you want this database to be compatible with</source>
        <translation>Choisissez la version avec laquelle cette base doit être compatible</translation>
    </message>
    <message>
        <source>Format version 30</source>
        <translation>Format version 30</translation>
    </message>
    <message>
        <source>Format version 40</source>
        <translation>Format version 40</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Tfrm_iehistory</name>
    <message>
        <source>Insert link from browser history</source>
        <translation>Insérer un lien de l&apos;historique du navigateur</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>No title found</source>
        <translation>Aucun titre trouvé</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
</context>
<context>
    <name>Tfrm_imageedit</name>
    <message>
        <source>Image Properties</source>
        <translation>Propriétés de l&apos;image</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Link (link to website)</source>
        <translation>Lien (lien vers le site web)</translation>
    </message>
    <message>
        <source>Url (url link to image)</source>
        <translation>URL (adresse de l&apos;image)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>Tfrm_import</name>
    <message>
        <source>Import RSS resource</source>
        <translation>Importer une source RSS</translation>
    </message>
    <message>
        <source>Local resource</source>
        <translation>Source locale</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Click here to load local resource</source>
        <translation>Cliquez ici pour charger une source locale</translation>
    </message>
    <message>
        <source>Remote resource</source>
        <translation>Source distante</translation>
    </message>
    <message>
        <source>Fill in complete url &amp; filename to retrieve
for example http://www.example.com/news/feed.rss</source>
        <translation>Saisissez l&apos;URL complète et le nom du fichier à récupérer,
par exemple http://www.example.com/news/feed.rss</translation>
    </message>
    <message>
        <source>Click here to retrieve and process remote resource</source>
        <translation>Cliquez ici pour récupérer et traiter la source distante</translation>
    </message>
    <message>
        <source>Process file</source>
        <translation>Traiter le fichier</translation>
    </message>
</context>
<context>
    <name>Tfrm_importopml</name>
    <message>
        <source>Importing OPML Files</source>
        <translation>Importation de fichiers OPML</translation>
    </message>
    <message>
        <source>Local resource</source>
        <translation>Source locale</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Click here to load local resource</source>
        <translation>Cliquez ici pour charger une source locale</translation>
    </message>
    <message>
        <source>Remote resource</source>
        <translation>Source distante</translation>
    </message>
    <message>
        <source>Fill in complete url &amp; filename to retrieve
for example http://www.example.com/lists/feeds.opml</source>
        <translation>Saisissez l&apos;URL complète et le nom du fichier à récupérer,
par exemple http://www.example.com/lists/feeds.opml</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>URL / Filename </source>
        <translation>URL / nom de fichier </translation>
    </message>
    <message>
        <source>Handled</source>
        <translation>Traité</translation>
    </message>
    <message>
        <source>Progress all files</source>
        <translation>Progression de tous les fichiers</translation>
    </message>
    <message>
        <source>Process file</source>
        <translation>Traiter le fichier</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
</context>
<context>
    <name>Tfrm_publishblog</name>
    <message>
        <source>Publish Blog</source>
        <translation>Publier le blog</translation>
    </message>
    <message>
        <source>Select template</source>
        <translation>Choisir le modèle</translation>
    </message>
    <message>
        <source>Selected template</source>
        <translation>Modèle choisi</translation>
    </message>
    <message>
        <source>Generator options</source>
        <translation>Options de génération</translation>
    </message>
    <message>
        <source>Generate RSS feed from blogs</source>
        <translation>Générer un flux RSS à partir des billets</translation>
    </message>
    <message>
        <source>Channel title</source>
        <translation>Titre du canal</translation>
    </message>
    <message>
        <source>Channel Description</source>
        <translation>Description du canal</translation>
    </message>
    <message>
        <source>Remote path to blog</source>
        <translation>Chemin distant du blog</translation>
    </message>
    <message>
        <source>Publish blog</source>
        <translation>Publier le blog</translation>
    </message>
    <message>
        <source>Preview blog after publishing</source>
        <translation>Afficher un aperçu du blog après la publication</translation>
    </message>
    <message>
        <source>Upload blog after publishing</source>
        <translation>Envoyer le blog après la publication</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>&amp;Publish blog</source>
        <translation>&amp;Publier le blog</translation>
    </message>
    <message>
        <source>Go one step back</source>
        <translation>Revenir d&apos;une étape</translation>
    </message>
    <message>
        <source>Next step in process</source>
        <translation>Étape suivante</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>Tfrm_splash</name>
    <message>
        <source>Tidewell</source>
        <translation>Tidewell</translation>
    </message>
</context>
<context>
    <name>Tfrm_upload</name>
    <message>
        <source>Upload feed</source>
        <translation>Envoyer le flux</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>Se &amp;connecter</translation>
    </message>
    <message>
        <source>Connect to server</source>
        <translation>Se connecter au serveur</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>Se &amp;déconnecter</translation>
    </message>
    <message>
        <source>Disconnect from server</source>
        <translation>Se déconnecter du serveur</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Répertoire</translation>
    </message>
    <message>
        <source>&amp;Remote file path</source>
        <translation>Chemin sur le se&amp;rveur</translation>
    </message>
    <message>
        <source>Type a directory of the server and press Enter to change to it</source>
        <translation>Saisissez un répertoire du serveur et appuyez sur Entrée pour y aller</translation>
    </message>
    <message>
        <source>Selected &amp;feed</source>
        <translation>&amp;Flux sélectionné</translation>
    </message>
    <message>
        <source>&amp;Upload feed</source>
        <translation>&amp;Envoyer le flux</translation>
    </message>
    <message>
        <source>Upload feed to server and disconnect</source>
        <translation>Envoyer le flux au serveur et se déconnecter</translation>
    </message>
    <message>
        <source>Connected to server</source>
        <translation>Connecté au serveur</translation>
    </message>
    <message>
        <source>Disconnected from server..</source>
        <translation>Déconnecté du serveur..</translation>
    </message>
    <message>
        <source>Error : </source>
        <translation>Erreur : </translation>
    </message>
    <message>
        <source>Info : </source>
        <translation>Info : </translation>
    </message>
    <message>
        <source> Info : </source>
        <translation> Info : </translation>
    </message>
    <message>
        <source>Operation completed..</source>
        <translation>Opération terminée..</translation>
    </message>
    <message>
        <source>Login error, please check servername and user details, then try <byte value="xd"/>
again.</source>
        <translation>Erreur de connexion, veuillez vérifier le nom du serveur et vos identifiants, puis <byte value="xd"/>
réessayez.</translation>
    </message>
</context>
<context>
    <name>Tfrm_uploadblog</name>
    <message>
        <source>Upload blog</source>
        <translation>Envoyer le blog</translation>
    </message>
    <message>
        <source>&amp;Remote folder</source>
        <translation>Dossier sur le se&amp;rveur</translation>
    </message>
    <message>
        <source>Folder of the server that receives the blog; a path without a leading / is taken below the folder the server starts in. Missing folders are created.</source>
        <translation>Dossier du serveur qui reçoit le blog ; un chemin sans / initial part du dossier de départ du serveur. Les dossiers manquants sont créés.</translation>
    </message>
    <message>
        <source>Published folder</source>
        <translation>Dossier publié</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>&amp;Envoyer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>Tfrm_validator</name>
    <message>
        <source>Feed validator</source>
        <translation>Validateur de flux</translation>
    </message>
    <message>
        <source>Feed path &amp;&amp; name</source>
        <translation>Chemin &amp;&amp; nom du flux</translation>
    </message>
    <message>
        <source>To select a local file click on the open button, if you want to validate a remote file then type in the full address and press enter</source>
        <translation>Pour choisir un fichier local, cliquez sur le bouton Ouvrir ; pour valider un fichier distant, saisissez son adresse complète et appuyez sur Entrée</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Validate</source>
        <translation>&amp;Valider</translation>
    </message>
    <message>
        <source>#</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Feed check</source>
        <translation>Vérification du flux</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>What to change</source>
        <translation>Correction à apporter</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Podcast check</source>
        <translation>Vérification du podcast</translation>
    </message>
    <message>
        <source>Check &amp;media</source>
        <translation>Vérifier les &amp;médias</translation>
    </message>
    <message>
        <source>Ask the server about every episode&apos;s media file: its size and whether apps can resume it</source>
        <translation>Interroger le serveur sur le fichier média de chaque épisode : sa taille et si les applications peuvent reprendre</translation>
    </message>
</context>
<context>
    <name>Tmain</name>
    <message>
        <source>Tidewell</source>
        <translation>Tidewell</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Import from</source>
        <translation>Importer depuis</translation>
    </message>
    <message>
        <source>Export to</source>
        <translation>Exporter vers</translation>
    </message>
    <message>
        <source>&amp;Blog editor</source>
        <translation>Éditeur de &amp;blog</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>&amp;New file</source>
        <translation>&amp;Nouveau fichier</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open file</source>
        <translation>&amp;Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Close all files</source>
        <translation>Fermer tous les fichiers</translation>
    </message>
    <message>
        <source>From RSS file (local or remote)</source>
        <translation>Depuis un fichier RSS (local ou distant)</translation>
    </message>
    <message>
        <source>Ctrl+Alt+R</source>
        <translation>Ctrl+Alt+R</translation>
    </message>
    <message>
        <source>OPML file</source>
        <translation>Fichier OPML</translation>
    </message>
    <message>
        <source>Ctrl+Alt+O</source>
        <translation>Ctrl+Alt+O</translation>
    </message>
    <message>
        <source>From Database</source>
        <translation>Depuis une base de données</translation>
    </message>
    <message>
        <source>Ctrl+Alt+D</source>
        <translation>Ctrl+Alt+D</translation>
    </message>
    <message>
        <source>Database file (SQLite)</source>
        <translation>Fichier de base de données (SQLite)</translation>
    </message>
    <message>
        <source>Shift+Ctrl+D</source>
        <translation>Shift+Ctrl+D</translation>
    </message>
    <message>
        <source>Upload feed</source>
        <translation>Envoyer le flux</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
    <message>
        <source>&amp;Start Blog tool</source>
        <translation>&amp;Démarrer l&apos;outil de blog</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <translation>Alt+C</translation>
    </message>
    <message>
        <source>Feed Validator</source>
        <translation>Validateur de flux</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <translation>Alt+F</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Réorganiser</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>En &amp;cascade</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Tout réd&amp;uire</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>Mosaïque &amp;horizontale</translation>
    </message>
    <message>
        <source>&amp;Tile Vertically</source>
        <translation>Mosaïque &amp;verticale</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Tidewell forums</source>
        <translation>Forums Tidewell</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Interface languages by the Qt translation system</source>
        <translation>Langues de l&apos;interface par le système de traduction de Qt</translation>
    </message>
    <message>
        <source>Create new channel</source>
        <translation>Créer un canal</translation>
    </message>
    <message>
        <source>Creates a new rss channel</source>
        <translation>Crée un nouveau canal RSS</translation>
    </message>
    <message>
        <source>Open existing rss channel</source>
        <translation>Ouvrir un canal RSS existant</translation>
    </message>
    <message>
        <source>Opens an existing channel (local)</source>
        <translation>Ouvre un canal existant (local)</translation>
    </message>
    <message>
        <source>Start Blog Tool</source>
        <translation>Démarrer l&apos;outil de blog</translation>
    </message>
    <message>
        <source>Start blog tool</source>
        <translation>Démarrer l&apos;outil de blog</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close current active screen</source>
        <translation>Fermer la fenêtre active</translation>
    </message>
    <message>
        <source>Untitled Article - %1</source>
        <translation>Article sans titre - %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Untitled %1</source>
        <translation>Sans titre %1</translation>
    </message>
</context>
<context>
    <name>TransferServer</name>
    <message>
        <source>Unknown protocol &quot;%1&quot;: use ftp://, ftps:// or sftp://.</source>
        <translation>Protocole « %1 » inconnu : utilisez ftp://, ftps:// ou sftp://.</translation>
    </message>
    <message>
        <source>The server address &quot;%1&quot; lacks a &quot;]&quot;.</source>
        <translation>Il manque un « ] » à l’adresse du serveur « %1 ».</translation>
    </message>
    <message>
        <source>The server address &quot;%1&quot; is not valid.</source>
        <translation>L’adresse du serveur « %1 » n’est pas valide.</translation>
    </message>
    <message>
        <source>No server address given.</source>
        <translation>Aucune adresse de serveur indiquée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a port number (1 to 65535).</source>
        <translation>« %1 » n’est pas un numéro de port (1 à 65535).</translation>
    </message>
</context>
<context>
    <name>UploadLogin</name>
    <message>
        <source>No keyring service is running, so the password cannot be kept in the desktop&apos;s keyring.

Keep it in the settings file as before? Any program you run can read it there. With No it is not stored, and you type it again next time.</source>
        <translation>Aucun service de trousseau n&apos;est en cours d&apos;exécution ; le mot de passe ne peut donc pas être conservé dans le trousseau du bureau.

Le garder dans le fichier de paramètres comme auparavant ? Tout programme que vous lancez peut l&apos;y lire. Avec Non, il n&apos;est pas enregistré et vous le saisirez à nouveau la prochaine fois.</translation>
    </message>
</context>
<context>
    <name>UploadRecord</name>
    <message>
        <source>Cannot read the upload record %1: %2</source>
        <translation>Impossible de lire le registre d&apos;envoi %1 : %2</translation>
    </message>
    <message>
        <source>The upload record %1 is not one this program wrote.</source>
        <translation>Le registre d&apos;envoi %1 n&apos;a pas été écrit par ce programme.</translation>
    </message>
    <message>
        <source>The upload record %1 is damaged in line %2.</source>
        <translation>Le registre d&apos;envoi %1 est endommagé à la ligne %2.</translation>
    </message>
</context>
<context>
    <name>UploadSync</name>
    <message>
        <source>To send: %1 new and %2 changed files (%3); to remove: %4 (%5)%6; unchanged: %7 (%8).</source>
        <translation>À envoyer : %1 nouveaux et %2 modifiés (%3) ; à retirer : %4 (%5)%6 ; inchangés : %7 (%8).</translation>
    </message>
    <message>
        <source>, left on the server</source>
        <translation>, laissés sur le serveur</translation>
    </message>
    <message>
        <source>  new      %1 (%2)</source>
        <translation>  nouveau  %1 (%2)</translation>
    </message>
    <message>
        <source>  changed  %1 (%2)</source>
        <translation>  modifié  %1 (%2)</translation>
    </message>
    <message>
        <source>  remove   %1 (%2)</source>
        <translation>  retirer  %1 (%2)</translation>
    </message>
    <message>
        <source>  gone     %1 (%2), kept</source>
        <translation>  disparu  %1 (%2), conservé</translation>
    </message>
    <message>
        <source>Name the remote folder to upload into (&quot;.&quot; is the folder the server starts in, &quot;/&quot; its top).</source>
        <translation>Indiquez le dossier distant de destination (&quot;.&quot; est le dossier de départ du serveur, &quot;/&quot; sa racine).</translation>
    </message>
    <message>
        <source>Every file is sent again.</source>
        <translation>Tous les fichiers sont envoyés à nouveau.</translation>
    </message>
    <message>
        <source>Nothing was uploaded: %1</source>
        <translation>Rien n&apos;a été envoyé : %1</translation>
    </message>
    <message>
        <source>the connection was closed.</source>
        <translation>la connexion a été fermée.</translation>
    </message>
    <message>
        <source>%1 files would be removed from the server, more than %2; nothing was changed.</source>
        <translation>%1 fichiers seraient retirés du serveur, plus de %2 ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>Cannot delete the leftover %1 on the server: %2</source>
        <translation>Impossible de supprimer le reste %1 sur le serveur : %2</translation>
    </message>
    <message>
        <source>the upload was cancelled.</source>
        <translation>l&apos;envoi a été annulé.</translation>
    </message>
    <message>
        <source>%1 of %2 files sent; %3 was not: %4</source>
        <translation>%1 fichiers sur %2 envoyés ; %3 ne l&apos;a pas été : %4</translation>
    </message>
    <message>
        <source>Storing %1 (%2 of %3)</source>
        <translation>Enregistrement de %1 (%2 sur %3)</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d&apos;ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>%1 of %2 files removed; the upload was cancelled.</source>
        <translation>%1 fichiers sur %2 retirés ; l&apos;envoi a été annulé.</translation>
    </message>
    <message>
        <source>Removing %1 (%2 of %3)</source>
        <translation>Retrait de %1 (%2 sur %3)</translation>
    </message>
    <message>
        <source>%1 of %2 files removed; %3 was not: %4</source>
        <translation>%1 fichiers sur %2 retirés ; %3 ne l&apos;a pas été : %4</translation>
    </message>
    <message>
        <source>the server&apos;s starting folder</source>
        <translation>le dossier de départ du serveur</translation>
    </message>
    <message>
        <source>Dry run: nothing was changed in %1.</source>
        <translation>Essai à blanc : rien n&apos;a été modifié dans %1.</translation>
    </message>
    <message>
        <source>1 file stored (%1)</source>
        <translation>1 fichier enregistré (%1)</translation>
    </message>
    <message>
        <source>%1 files stored (%2)</source>
        <translation>%1 fichiers enregistrés (%2)</translation>
    </message>
    <message>
        <source>%1, %2 removed, %3 unchanged in %4.</source>
        <translation>%1, %2 retirés, %3 inchangés dans %4.</translation>
    </message>
</context>
<context>
    <name>ValidationReport</name>
    <message>
        <source>Important markers are missing, validation cannot be continued.</source>
        <translation>Des marqueurs importants manquent, la validation ne peut pas continuer.</translation>
    </message>
    <message>
        <source>Congratulations, this file seems to checks out ok</source>
        <translation>Félicitations, ce fichier semble correct</translation>
    </message>
    <message>
        <source>Errors in file, details are in the error display</source>
        <translation>Erreurs dans le fichier, les détails figurent dans la liste des erreurs</translation>
    </message>
    <message>
        <source>Errors in file, details are in the Feed check list</source>
        <translation>Erreurs dans le fichier, les détails figurent dans la liste « Vérification du flux »</translation>
    </message>
    <message>
        <source>Errors in file, details are in the Podcast check list</source>
        <translation>Erreurs dans le fichier, les détails sont dans la liste « Vérification du podcast »</translation>
    </message>
</context>
<context>
    <name>XmlScanner</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d’ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>The file %1 is larger than %2 MB and is not read</source>
        <translation>Le fichier %1 dépasse %2 Mo et n’est pas lu</translation>
    </message>
    <message>
        <source>The document is empty</source>
        <translation>Le document est vide</translation>
    </message>
    <message>
        <source>The document cannot be read</source>
        <translation>Le document ne peut pas être lu</translation>
    </message>
    <message>
        <source>The document is larger than %1 MB and is not read</source>
        <translation>Le document dépasse %1 Mo et n’est pas lu</translation>
    </message>
    <message>
        <source>The byte 0x%1 is not UTF-8; it was read as Windows-1252</source>
        <translation>L’octet 0x%1 n’est pas de l’UTF-8 ; il a été lu comme Windows-1252</translation>
    </message>
    <message>
        <source>The document is not well-formed</source>
        <translation>Le document n’est pas bien formé</translation>
    </message>
</context>
<context>
    <name>tidewell::blog::Tfrm_article</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Bordeaux</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Bleu canard</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Vert citron</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>The entry being edited is no longer in the blog database (it was deleted, archived or renumbered). Add it as a new entry instead.</source>
        <translation>Le billet en cours de modification n&apos;est plus dans la base de données du blog (il a été supprimé, archivé ou renuméroté). Ajoutez-le plutôt comme nouveau billet.</translation>
    </message>
    <message>
        <source>Enter title here</source>
        <translation>Saisissez le titre ici</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this entry?</source>
        <translation>Voulez-vous vraiment supprimer ce billet ?</translation>
    </message>
    <message>
        <source>Enter url</source>
        <translation>Saisissez l&apos;URL</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>« %1 » n&apos;est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>The blog entry has changed. Save the changes?</source>
        <translation>L’entrée du blog a été modifiée. Enregistrer les modifications ?</translation>
    </message>
</context>
<context>
    <name>tidewell::blog::Tfrm_publishblog</name>
    <message>
        <source>You did not define a remote path to your blog, please enter the complete path now (eg. %1 </source>
        <translation>Vous n&apos;avez pas indiqué de chemin distant pour votre blog, veuillez saisir maintenant le chemin complet (par ex. %1)</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::ArticleEditor</name>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The server answered %1.</source>
        <translation>Le serveur a répondu %1.</translation>
    </message>
    <message>
        <source>The load was cancelled.</source>
        <translation>Le chargement a été annulé.</translation>
    </message>
    <message>
        <source>The page could not be loaded.</source>
        <translation>La page n&apos;a pas pu être chargée.</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <translation>Impossible de charger %1 : %2</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Lien hypertexte</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Picture source (file or address):</source>
        <translation>Source de l&apos;image (fichier ou adresse) :</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.webp *.svg *.bmp);;All files (*)</source>
        <translation>Images (*.png *.jpg *.jpeg *.gif *.webp *.svg *.bmp);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::ArticlePanel</name>
    <message>
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <source>S</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Strike-through</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Insert hyperlink</source>
        <translation>Insérer un lien hypertexte</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Insérer une image</translation>
    </message>
    <message>
        <source>Save article</source>
        <translation>Enregistrer l&apos;article</translation>
    </message>
    <message>
        <source>Clear article</source>
        <translation>Effacer l&apos;article</translation>
    </message>
    <message>
        <source>Loading article, one moment please...</source>
        <translation>Chargement de l&apos;article, un instant je vous prie...</translation>
    </message>
    <message>
        <source>Save feed article</source>
        <translation>Enregistrer l&apos;article du flux</translation>
    </message>
    <message>
        <source>Html files (*.htm *.htm?);;All files (*)</source>
        <translation>Fichiers HTML (*.htm *.htm?);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the complete feed article?</source>
        <translation>Voulez-vous vraiment effacer tout l&apos;article du flux ?</translation>
    </message>
    <message>
        <source>Link local document</source>
        <translation>Lier un fichier local</translation>
    </message>
    <message>
        <source>Web files (*.htm *.htm? *.asp *.php *.php?)</source>
        <translation>Fichiers web (*.htm *.htm? *.asp *.php *.php?)</translation>
    </message>
    <message>
        <source>The local filename has been linked to the main channel link.</source>
        <translation>Le nom du fichier local a été lié au lien principal du canal.</translation>
    </message>
    <message>
        <source>Make sure you upload this file to that exact location!</source>
        <translation>Veillez à envoyer ce fichier exactement à cet emplacement !</translation>
    </message>
    <message>
        <source>Article saved as %1</source>
        <translation>Article enregistré sous %1</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::EpisodeGroup</name>
    <message>
        <source>Episode</source>
        <translation>Épisode</translation>
    </message>
    <message>
        <source>Media file:</source>
        <translation>Fichier média :</translation>
    </message>
    <message>
        <source>Public address:</source>
        <translation>Adresse publique :</translation>
    </message>
    <message>
        <source>Media base address:</source>
        <translation>Adresse de base des médias :</translation>
    </message>
    <message>
        <source>Length (bytes):</source>
        <translation>Longueur (octets) :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Durée :</translation>
    </message>
    <message>
        <source>Episode:</source>
        <translation>Épisode :</translation>
    </message>
    <message>
        <source>Season:</source>
        <translation>Saison :</translation>
    </message>
    <message>
        <source>Episode type:</source>
        <translation>Type d’épisode :</translation>
    </message>
    <message>
        <source>Explicit:</source>
        <translation>Explicite :</translation>
    </message>
    <message>
        <source>Episode artwork:</source>
        <translation>Illustration de l’épisode :</translation>
    </message>
    <message>
        <source>Transcript:</source>
        <translation>Transcription :</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <translation>Chapitres :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Choose the episode&apos;s audio or video file: its length, type and duration are read from it</source>
        <translation>Choisir le fichier audio ou vidéo de l’épisode : sa longueur, son type et sa durée y sont lus</translation>
    </message>
    <message>
        <source>Check address</source>
        <translation>Vérifier l’adresse</translation>
    </message>
    <message>
        <source>Ask the server for the length and type of the public address</source>
        <translation>Demander au serveur la longueur et le type de l’adresse publique</translation>
    </message>
    <message>
        <source>https://example.com/episodes/</source>
        <translation>https://example.com/episodes/</translation>
    </message>
    <message>
        <source>The web folder the channel&apos;s media files are published in; a chosen file&apos;s public address is this folder and the file&apos;s name. Kept with the channel, not written into the feed.</source>
        <translation>Le dossier web où les fichiers médias du canal sont publiés ; l’adresse publique d’un fichier choisi est ce dossier suivi du nom du fichier. Conservée avec le canal, jamais écrite dans le flux.</translation>
    </message>
    <message>
        <source>HH:MM:SS</source>
        <translation>HH:MM:SS</translation>
    </message>
    <message>
        <source>Address of a square JPEG or PNG picture</source>
        <translation>Adresse d’une image JPEG ou PNG carrée</translation>
    </message>
    <message>
        <source>Address of a transcript (.vtt, .srt, .json, .html, .txt)</source>
        <translation>Adresse d’une transcription (.vtt, .srt, .json, .html, .txt)</translation>
    </message>
    <message>
        <source>Address of a chapters file (JSON)</source>
        <translation>Adresse d’un fichier de chapitres (JSON)</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(non défini)</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Complet</translation>
    </message>
    <message>
        <source>Trailer</source>
        <translation>Bande-annonce</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Choose the episode&apos;s media file</source>
        <translation>Choisir le fichier média de l’épisode</translation>
    </message>
    <message>
        <source>Audio and video files (*.mp3 *.m4a *.mp4 *.m4v *.mov *.ogg *.oga *.opus *.flac *.pdf);;All files (*)</source>
        <translation>Fichiers audio et vidéo (*.mp3 *.m4a *.mp4 *.m4v *.mov *.ogg *.oga *.opus *.flac *.pdf);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Enter the media base address (the web folder the file is published in), or the file&apos;s public address.</source>
        <translation>Saisissez l’adresse de base des médias (le dossier web où le fichier est publié) ou l’adresse publique du fichier.</translation>
    </message>
    <message>
        <source>Enter the public address of the episode&apos;s media first.</source>
        <translation>Saisissez d’abord l’adresse publique du média de l’épisode.</translation>
    </message>
    <message>
        <source>Media and episode details</source>
        <translation>Média et détails de l’épisode</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::PodcastTab</name>
    <message>
        <source>Podcast</source>
        <translation>Podcast</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Owner name</source>
        <translation>Nom du propriétaire</translation>
    </message>
    <message>
        <source>Owner e-mail</source>
        <translation>E-mail du propriétaire</translation>
    </message>
    <message>
        <source>Artwork</source>
        <translation>Pochette</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Explicit</source>
        <translation>Explicite</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Feed address</source>
        <translation>Adresse du flux</translation>
    </message>
    <message>
        <source>Podcast GUID</source>
        <translation>GUID du podcast</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Verrouillé</translation>
    </message>
    <message>
        <source>Funding text</source>
        <translation>Texte de soutien</translation>
    </message>
    <message>
        <source>Funding address</source>
        <translation>Adresse de soutien</translation>
    </message>
    <message>
        <source>The name shown as the podcast&apos;s maker</source>
        <translation>Le nom affiché comme auteur du podcast</translation>
    </message>
    <message>
        <source>https://example.com/cover.jpg, or a local picture</source>
        <translation>https://example.com/cover.jpg, ou une image locale</translation>
    </message>
    <message>
        <source>Choose picture...</source>
        <translation>Choisir une image...</translation>
    </message>
    <message>
        <source>https://example.com/feed.xml</source>
        <translation>https://example.com/feed.xml</translation>
    </message>
    <message>
        <source>Support the show (at most 128 characters)</source>
        <translation>Soutenez l&apos;émission (128 caractères au plus)</translation>
    </message>
    <message>
        <source>https://example.com/support</source>
        <translation>https://example.com/support</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucune)</translation>
    </message>
    <message>
        <source>Subcategory</source>
        <translation>Sous-catégorie</translation>
    </message>
    <message>
        <source>The e-mail address directories use to reach you</source>
        <translation>L&apos;adresse e-mail par laquelle les annuaires vous joignent</translation>
    </message>
    <message>
        <source>(not set)</source>
        <translation>(non défini)</translation>
    </message>
    <message>
        <source>Yes: explicit content</source>
        <translation>Oui : contenu explicite</translation>
    </message>
    <message>
        <source>No: clean</source>
        <translation>Non : tout public</translation>
    </message>
    <message>
        <source>Episodic: newest first</source>
        <translation>Épisodique : le plus récent d&apos;abord</translation>
    </message>
    <message>
        <source>Serial: oldest first</source>
        <translation>En série : le plus ancien d&apos;abord</translation>
    </message>
    <message>
        <source>Yes: other platforms may not import it</source>
        <translation>Oui : les autres plateformes ne peuvent pas l&apos;importer</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Made from the feed address when it is first set</source>
        <translation>Calculé à partir de l&apos;adresse du flux dès qu&apos;elle est saisie la première fois</translation>
    </message>
    <message>
        <source>Choose the podcast artwork</source>
        <translation>Choisir la pochette du podcast</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png)</source>
        <translation>Images (*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>%1 picture, %2 × %3 pixels: as directories want it.</source>
        <translation>Image %1, %2 × %3 pixels : conforme aux annuaires.</translation>
    </message>
</context>
<context>
    <name>tidewell::channel::Tchannelchild</name>
    <message>
        <source>No link title entered!, please correct.</source>
        <translation>Aucun titre de lien saisi ! Veuillez corriger.</translation>
    </message>
    <message>
        <source>No link entered!, please correct.</source>
        <translation>Aucun lien saisi ! Veuillez corriger.</translation>
    </message>
    <message>
        <source>Cannot remove channel information, you can only delete channel items.</source>
        <translation>Impossible de supprimer les informations du canal, seuls les éléments du canal peuvent être supprimés.</translation>
    </message>
    <message>
        <source>The export failed; the channel was not saved.</source>
        <translation>L&apos;exportation a échoué ; le canal n&apos;a pas été enregistré.</translation>
    </message>
    <message>
        <source>The channel %1 has changed. Save the changes?</source>
        <translation>Le canal %1 a été modifié. Enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>File does not exist, or has not been saved yet!</source>
        <translation>Le fichier n&apos;existe pas ou n&apos;a pas encore été enregistré !</translation>
    </message>
    <message>
        <source>This channel has an image section already; edit it with &quot;Edit selected row&quot;.</source>
        <translation>Ce canal a déjà une section image ; modifiez-la avec « Modifier la ligne sélectionnée ».</translation>
    </message>
    <message>
        <source>Item &quot;%1&quot; added to the channel.</source>
        <translation>Élément « %1 » ajouté au canal.</translation>
    </message>
    <message>
        <source>Item &quot;%1&quot; updated.</source>
        <translation>Élément « %1 » mis à jour.</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>Modifier %1</translation>
    </message>
    <message>
        <source>Add item &quot;%1&quot;</source>
        <translation>Ajouter l&apos;élément &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Change image properties</source>
        <translation>Modifier les propriétés de l&apos;image</translation>
    </message>
    <message>
        <source>Update item &quot;%1&quot;</source>
        <translation>Mettre à jour l&apos;élément &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;</source>
        <translation>Supprimer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Add image section</source>
        <translation>Ajouter la section image</translation>
    </message>
    <message>
        <source>This program did not write %1; it may be the feed this channel was imported from.

Replace it? Choose No to save the channel under another name.</source>
        <translation>Ce programme n&apos;a pas écrit %1 ; c&apos;est peut-être le flux d&apos;où ce canal a été importé.

Le remplacer ? Choisissez Non pour enregistrer le canal sous un autre nom.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>Podcast</source>
        <translation>Podcast</translation>
    </message>
    <message>
        <source>Change podcast values</source>
        <translation>Modifier les informations du podcast</translation>
    </message>
    <message>
        <source>Change the media base address</source>
        <translation>Modifier l’adresse de base des médias</translation>
    </message>
</context>
<context>
    <name>tidewell::feeds::Tfrm_iehistory</name>
    <message>
        <source>No browser history found. Looked for Firefox and Chromium profiles in:
%1</source>
        <translation>Aucun historique de navigateur trouvé. Profils Firefox et Chromium recherchés dans :
%1</translation>
    </message>
    <message>
        <source>No browser history found. These history files hold no pages:
%1</source>
        <translation>Aucun historique de navigateur trouvé. Ces fichiers d&apos;historique ne contiennent aucune page :
%1</translation>
    </message>
</context>
<context>
    <name>tidewell::feeds::Tfrm_import</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>RSS files (*.rss);;Xml files (*.xml);;RDF files (*.rdf);;All channel files (*.xml *.rss *.rdf);;All files (*)</source>
        <translation>Fichiers RSS (*.rss);;Fichiers XML (*.xml);;Fichiers RDF (*.rdf);;Tous les fichiers de canal (*.xml *.rss *.rdf);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Connecting to server..</source>
        <translation>Connexion au serveur..</translation>
    </message>
    <message>
        <source>Connection has failed, try again..</source>
        <translation>La connexion a échoué, réessayez..</translation>
    </message>
    <message>
        <source>Invalid host name, make sure name is correct.</source>
        <translation>Nom d&apos;hôte non valide, vérifiez qu&apos;il est correct.</translation>
    </message>
    <message>
        <source>Site is redirecting us.. hold on Zub..</source>
        <translation>Le site nous redirige.. patientez..</translation>
    </message>
    <message>
        <source>File succesfully retrieved, commence parsing..</source>
        <translation>Fichier récupéré, début de la lecture..</translation>
    </message>
    <message>
        <source>cannot retrieve requested file, check url for accuracy</source>
        <translation>impossible de récupérer le fichier demandé, vérifiez l&apos;URL</translation>
    </message>
</context>
<context>
    <name>tidewell::feeds::Tfrm_importopml</name>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>OPML Files (*.opml)</source>
        <translation>Fichiers OPML (*.opml)</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Parsing file..</source>
        <translation>Lecture du fichier..</translation>
    </message>
    <message>
        <source>Parsing RSS links..</source>
        <translation>Lecture des liens RSS..</translation>
    </message>
    <message>
        <source>Starting retrieval of RSS urls..</source>
        <translation>Début de la récupération des URL RSS..</translation>
    </message>
    <message>
        <source>Connecting to server..</source>
        <translation>Connexion au serveur..</translation>
    </message>
    <message>
        <source>Connection failed..</source>
        <translation>La connexion a échoué..</translation>
    </message>
    <message>
        <source>Error..</source>
        <translation>Erreur..</translation>
    </message>
    <message>
        <source>Invalid hostname!..</source>
        <translation>Nom d&apos;hôte non valide !..</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Http</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>tidewell::feeds::Tfrm_validator</name>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Feed files (*.rss *.xml)</source>
        <translation>Fichiers de flux (*.rss *.xml)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>Check &amp;media</source>
        <translation>Vérifier les &amp;médias</translation>
    </message>
    <message numerus="yes">
        <source>Media check stopped; %n finding(s) until then</source>
        <translation>
            <numerusform>Vérification des médias arrêtée ; %n constat jusque-là</numerusform>
            <numerusform>Vérification des médias arrêtée ; %n constats jusque-là</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Media check done: %n finding(s)</source>
        <translation>
            <numerusform>Vérification des médias terminée : %n constat</numerusform>
            <numerusform>Vérification des médias terminée : %n constats</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tidewell::platform::HttpClient</name>
    <message>
        <source>%1 bytes were announced</source>
        <translation>%1 octets étaient annoncés</translation>
    </message>
    <message>
        <source>%1 redirected to %2: only http:// and https:// addresses are followed</source>
        <translation>%1 redirige vers %2 : seules les adresses http:// et https:// sont suivies</translation>
    </message>
    <message>
        <source>Redirected to %1</source>
        <translation>Redirigé vers %1</translation>
    </message>
    <message>
        <source>Requesting %1</source>
        <translation>Demande de %1</translation>
    </message>
    <message>
        <source>Looking up host %1</source>
        <translation>Recherche de l&apos;hôte %1</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Connecté à %1</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Connexion à %1</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Hôte %1 introuvable</translation>
    </message>
    <message>
        <source>Time-out: %1 sent fewer than %2 bytes in %3 seconds</source>
        <translation>Délai dépassé : %1 a envoyé moins de %2 octets en %3 secondes</translation>
    </message>
    <message>
        <source>The answer from %1 is larger than %2 bytes</source>
        <translation>La réponse de %1 dépasse %2 octets</translation>
    </message>
    <message>
        <source>The transfer from %1 broke off before the answer was complete (%2 bytes received): %3</source>
        <translation>Le transfert depuis %1 s&apos;est interrompu avant la fin de la réponse (%2 octets reçus) : %3</translation>
    </message>
    <message>
        <source>The answer from %1 cannot be decoded: its content encoding &quot;%2&quot; is broken or unknown</source>
        <translation>La réponse de %1 ne peut pas être décodée : son encodage de contenu « %2 » est défectueux ou inconnu</translation>
    </message>
    <message>
        <source>Fetching %1 failed: %2</source>
        <translation>La récupération de %1 a échoué : %2</translation>
    </message>
    <message>
        <source>Answer %1, %2 bytes</source>
        <translation>Réponse %1, %2 octets</translation>
    </message>
    <message>
        <source>Invalid address &quot;%1&quot;: an http:// or https:// address with a host name is needed</source>
        <translation>Adresse non valide « %1 » : une adresse http:// ou https:// avec un nom d’hôte est nécessaire</translation>
    </message>
    <message>
        <source>Too many redirects while fetching %1</source>
        <translation>Trop de redirections lors de la récupération de %1</translation>
    </message>
    <message>
        <source>Connection to %1 failed: %2</source>
        <translation>La connexion à %1 a échoué : %2</translation>
    </message>
</context>
<context>
    <name>tidewell::platform::TransferClient</name>
    <message>
        <source>Connecting to %1</source>
        <translation>Connexion à %1</translation>
    </message>
    <message>
        <source>Listing %1</source>
        <translation>Liste de %1</translation>
    </message>
    <message>
        <source>Storing %1</source>
        <translation>Enregistrement de %1</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Le transfert a été annulé.</translation>
    </message>
    <message>
        <source>%1 stored</source>
        <translation>%1 enregistré</translation>
    </message>
    <message>
        <source>Logged in to %1</source>
        <translation>Connecté à %1</translation>
    </message>
    <message>
        <source>The directory listing is larger than %1 bytes.</source>
        <translation>La liste du répertoire dépasse %1 octets.</translation>
    </message>
    <message>
        <source>Unknown server</source>
        <translation>Serveur inconnu</translation>
    </message>
    <message>
        <source>The server %1 sent no host key.</source>
        <translation>Le serveur %1 n&apos;a envoyé aucune clé d&apos;hôte.</translation>
    </message>
    <message>
        <source>WARNING: the host key of %1 has changed; it is now %2. The connection was refused: someone may be listening in. If the server&apos;s key was really replaced, remove its line from %3 and connect again.</source>
        <translation>ATTENTION : la clé d&apos;hôte de %1 a changé ; elle vaut maintenant %2. La connexion a été refusée : quelqu&apos;un est peut-être à l&apos;écoute. Si la clé du serveur a vraiment été remplacée, supprimez sa ligne de %3 et reconnectez-vous.</translation>
    </message>
    <message>
        <source>The server %1 is not known yet. Its %2 host key has the fingerprint
%3
Do you trust this server and want to connect to it?</source>
        <translation>Le serveur %1 n&apos;est pas encore connu. Sa clé d&apos;hôte %2 a l&apos;empreinte
%3
Faites-vous confiance à ce serveur et voulez-vous vous y connecter ?</translation>
    </message>
    <message>
        <source>The host key of %1 (%2) was not accepted.</source>
        <translation>La clé d&apos;hôte de %1 (%2) n&apos;a pas été acceptée.</translation>
    </message>
    <message>
        <source>The certificate of the server %1 cannot be verified (%2).
Its SHA-256 fingerprint is
%3
Do you trust this certificate for this server?</source>
        <translation>Le certificat du serveur %1 ne peut pas être vérifié (%2).
Son empreinte SHA-256 est
%3
Faites-vous confiance à ce certificat pour ce serveur ?</translation>
    </message>
    <message>
        <source>The certificate of %1 was not accepted (%2).</source>
        <translation>Le certificat de %1 n&apos;a pas été accepté (%2).</translation>
    </message>
    <message>
        <source>The server moved fewer than %1 bytes in %2 seconds; the transfer was ended.</source>
        <translation>Le serveur a transféré moins de %1 octets en %2 secondes ; le transfert a été interrompu.</translation>
    </message>
    <message>
        <source>The server holds %1 bytes of %2 after the transfer, not %3: the file was not stored whole.</source>
        <translation>Après le transfert, le serveur a %1 octets de %2, et non %3 : le fichier n’a pas été enregistré en entier.</translation>
    </message>
    <message>
        <source>The server confirmed %1 but does not have it: the file was not stored.</source>
        <translation>Le serveur a confirmé %1 mais ne l’a pas : le fichier n’a pas été enregistré.</translation>
    </message>
    <message>
        <source>%1 arrived whole but could not be renamed to %2 on the server: %3</source>
        <translation>%1 est arrivé en entier mais n’a pas pu être renommé en %2 sur le serveur : %3</translation>
    </message>
</context>
<context>
    <name>tidewell::shell::TKLocalizerOnFly</name>
    <message>
        <source>Specified path &quot;%1&quot; does not exist</source>
        <translation>Le chemin indiqué « %1 » n&apos;existe pas</translation>
    </message>
    <message>
        <source>Language file &quot;%1&quot; not found</source>
        <translation>Fichier de langue « %1 » introuvable</translation>
    </message>
    <message>
        <source>Language file &quot;%1&quot; cannot be read</source>
        <translation>Le fichier de langue « %1 » ne peut pas être lu</translation>
    </message>
    <message>
        <source>Localizer is not initialized</source>
        <translation>La couche de langue n&apos;est pas initialisée</translation>
    </message>
    <message>
        <source>Localizer Error</source>
        <translation>Erreur de langue</translation>
    </message>
</context>
<context>
    <name>tidewell::shell::Tmain</name>
    <message>
        <source>Open channel</source>
        <translation>Ouvrir un canal</translation>
    </message>
    <message>
        <source>Tidewell files (*.chf)</source>
        <translation>Fichiers Tidewell (*.chf)</translation>
    </message>
    <message>
        <source>Upload feed</source>
        <translation>Envoyer le flux</translation>
    </message>
    <message>
        <source>Make sure the current feed is up to date and saved.

Do you want to upload this feed now?</source>
        <translation>Vérifiez que le flux actuel est à jour et enregistré.

Voulez-vous envoyer ce flux maintenant ?</translation>
    </message>
    <message>
        <source>No web browser could be started to show the manual. Open this file in a browser:
%1</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour afficher le manuel. Ouvrez ce fichier dans un navigateur :
%1</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 ouvert</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler : %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir : %1</translation>
    </message>
</context>
<context>
    <name>tidewell::transfer::SyncPanel</name>
    <message>
        <source>%1 files that are no longer published would be removed from the server, more than %2. Remove them?</source>
        <translation>%1 fichiers qui ne sont plus publiés seraient retirés du serveur, plus de %2. Les retirer ?</translation>
    </message>
</context>
<context>
    <name>tidewell::transfer::Tfrm_exportdb</name>
    <message>
        <source>Select output directory</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
</context>
<context>
    <name>tidewell::transfer::Tfrm_upload</name>
    <message>
        <source>You have no feed to upload</source>
        <translation>Vous n&apos;avez aucun flux à envoyer</translation>
    </message>
    <message>
        <source>No feed selected</source>
        <translation>Aucun flux sélectionné</translation>
    </message>
    <message>
        <source>Connect and choose a directory to see what the upload will send</source>
        <translation>Connectez-vous et choisissez un répertoire pour voir ce que l&apos;envoi va transférer</translation>
    </message>
</context>
</TS>
